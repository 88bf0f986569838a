#pragma once
#include <cstdint>
#include <filesystem>

namespace quillmar::backups {

// The size of the database as SQLite sees it (pages × page size, counting the
// pages still in its journal), read through a read-only connection that
// changes nothing. Throws CommandError with SQLite's message.
std::uintmax_t database_size(const std::filesystem::path& database);

}  // namespace quillmar::backups
