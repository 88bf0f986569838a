#pragma once
// The cheap catalogue file check: one metadata call and one 32-byte read of
// the SQLite header, never opening the file as a database.
#include <filesystem>

namespace quillmar::backups {

// Returns when the file looks like a whole catalogue, else throws
// CommandError with the message for people: missing, empty (moved off the
// disk by a cloud folder), too small, unreadable, not SQLite, a damaged
// header, or only partly downloaded. Never modifies the file.
void check_header(const std::filesystem::path& path);

// Whether check_header passes.
bool header_intact(const std::filesystem::path& path);

// Returns when `copy` passes the header check and has the live catalogue's
// size; else throws CommandError with "The copy is damaged: {}", "The copy is
// {} bytes, the catalog {}.", or the system's error text when a size cannot
// be read. The live size is the database's own (pages × page size, its
// journal included), so a snapshot of a catalogue with an unfolded journal
// compares equal.
void verify_copy(const std::filesystem::path& live, const std::filesystem::path& copy);

}  // namespace quillmar::backups
