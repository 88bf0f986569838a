#pragma once
// Where the catalogue, its copies and the backup preferences live.
#include <filesystem>

#include "framework/app.h"

namespace quillmar::backups {

inline constexpr const char* kCatalogueName = "pemdro-tracks.db";
inline constexpr const char* kCopyPrefix = "pemdro-tracks-";
inline constexpr const char* kCopySuffix = ".db";

std::filesystem::path catalogue_path(const framework::App& app);
std::filesystem::path backups_folder(const framework::App& app);
// Copies of a catalogue that failed the full check: "backups/unusable", out of
// the listing and of the backups folder's prune.
std::filesystem::path unusable_folder(const framework::App& app);
std::filesystem::path prefs_path(const framework::App& app);

// The catalogue's journal files: its path followed by "-wal" or "-shm".
std::filesystem::path journal_of(const std::filesystem::path& database);
std::filesystem::path shared_memory_of(const std::filesystem::path& database);

}  // namespace quillmar::backups
