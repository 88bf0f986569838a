#include "backups/whole_copy.h"

#include "backups/files.h"
#include "backups/locations.h"
#include "backups/sqlite_file.h"

namespace quillmar::backups {

void hold_off_writers(const std::filesystem::path& database, const std::function<void()>& work) {
  SqliteFile db(database, /*writable=*/true);
  sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  // The read of the schema makes a file that is no database fail here, not
  // in the middle of the copy.
  db.execute("BEGIN IMMEDIATE; SELECT count(*) FROM sqlite_schema");
  work();
  db.execute("ROLLBACK");
  db.close();
}

std::uintmax_t copy_whole_database(const std::filesystem::path& source, const std::filesystem::path& dest) {
  std::uintmax_t size = 0;
  hold_off_writers(source, [&] {
    size = size_of(source);
    copy_file_new(source, dest);
    if (is_non_empty_file(journal_of(source))) copy_file_new(journal_of(source), journal_of(dest));
  });
  return size;
}

}  // namespace quillmar::backups
