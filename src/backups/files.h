#pragma once
// File work shared by copies, restore and export: temporary names that are
// renamed into place and forcing data to disk.
// Every function here throws CommandError holding the system's error
// text; callers put it into a message for people.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace quillmar::backups {

// A hidden name beside `target` that no listing of copies matches and that
// names this process (or `pid`): ".{name}.{pid}.part".
std::filesystem::path temp_path_for(const std::filesystem::path& target);
std::filesystem::path temp_path_for(const std::filesystem::path& target, int pid);

// The process named by a temporary file's name (SQLite's "-wal", "-shm" and
// "-journal" of a temporary database included), or nothing for other names.
std::optional<int> part_owner(std::string_view name);

enum class StaleParts {
  OfEndedProcesses,
  // At start this process has made none yet, so those named with its own
  // process id (reused after a restart of the system) are stale too.
  AtStart,
};

// Whether a temporary file of `pid` is left over.
bool is_stale_owner(int pid, StaleParts which = StaleParts::OfEndedProcesses);

// Deletes the temporary files that processes no longer running left in
// `folder` (a copy or a restore stopped part way). Failures are ignored.
void remove_stale_parts(const std::filesystem::path& folder, StaleParts which = StaleParts::OfEndedProcesses);

// Creates `path`, which must not exist yet, as an empty file.
void create_new_file(const std::filesystem::path& path);

// Forces the file's data to the storage device.
void sync_file(const std::filesystem::path& path);

// Copies `from` byte for byte to `to` through temp_path_for(to), as
// framework::replace_file does; `to` is replaced whole or not at all.
void copy_file_atomically(const std::filesystem::path& from, const std::filesystem::path& to);
// Copies `from` byte for byte into `to`, which must not exist yet (nothing
// is left at `to` on failure).
void copy_file_new(const std::filesystem::path& from, const std::filesystem::path& to);
void write_file_atomically(const std::filesystem::path& to, const std::string& contents);

void rename_file(const std::filesystem::path& from, const std::filesystem::path& to);

// The size of a file, following links.
std::uintmax_t size_of(const std::filesystem::path& path);

// True when the file's metadata can be read (following links).
bool file_exists(const std::filesystem::path& path);

// True when the file exists and holds at least one byte.
bool is_non_empty_file(const std::filesystem::path& path);

}  // namespace quillmar::backups
