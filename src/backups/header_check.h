#pragma once
// The cheap catalogue file check: one metadata call and one 32-byte read of
// the SQLite header, never opening the file as a database.
#include <filesystem>
#include <optional>
#include <string>

namespace quillmar::backups {

// Nothing when the file looks like a whole catalogue, else the message for
// people: missing, empty (moved off the disk by a cloud folder), too small,
// unreadable, not SQLite, a damaged header, or only partly downloaded.
// Never modifies the file.
std::optional<std::string> header_check(const std::filesystem::path& path);

// Nothing when `copy` passes the header check and has the live catalogue's
// size; else "The copy is damaged: {}", "The copy is {} bytes, the catalog
// {}.", or the system's error text when a size cannot be read. The live size
// is the database's own (pages × page size, its journal included), so a
// snapshot of a catalogue with an unfolded journal compares equal.
std::optional<std::string> verify_copy(const std::filesystem::path& live, const std::filesystem::path& copy);

}  // namespace quillmar::backups
