/*
 * Multiplies SQLite's page count by its page size, both read over one connection; 100 pages of
 * 4096 bytes give 409,600.
 */
#include "backups/database_size.h"

#include "backups/sqlite_file.h"

namespace quillmar::backups {

std::uintmax_t database_size(const std::filesystem::path& database) {
  SqliteFile file(database, /*writable=*/false);
  const auto pages = file.integer("PRAGMA page_count");
  const auto page_size = file.integer("PRAGMA page_size");
  return static_cast<std::uintmax_t>(pages) * static_cast<std::uintmax_t>(page_size);
}

}  // namespace quillmar::backups
