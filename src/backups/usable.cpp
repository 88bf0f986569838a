#include "backups/usable.h"

#include "backups/files.h"
#include "backups/locations.h"
#include "backups/sqlite_file.h"
#include "framework/command.h"
#include "framework/database/connection.h"
#include "framework/database/migrator.h"
#include "migrations/migrations.h"

namespace quillmar::backups {
namespace {

void remove_quietly(const std::filesystem::path& path) {
  std::error_code ignored;
  std::filesystem::remove(path, ignored);
}

// Every page readable, the journal folded in, and `sized` (the file itself,
// or the catalogue a snapshot was read from) a whole number of pages: the
// bridge refuses a file that ends inside a page, though SQLite reads the cut
// page as if the rest were zeros.
void check_pages(const std::filesystem::path& file, const std::filesystem::path& sized) {
  // Before the journal is folded in, which may change the file's size.
  const auto size = size_of(sized);
  SqliteFile db(file, /*writable=*/true);
  const auto verdict = db.text("PRAGMA quick_check");
  if (verdict != "ok") throw framework::CommandError(verdict);
  if (db.text("PRAGMA journal_mode") == "wal" && db.integer("PRAGMA wal_checkpoint(TRUNCATE)") != 0)
    throw framework::CommandError("its journal could not be folded in");
  const auto page_size = static_cast<std::uintmax_t>(db.integer("PRAGMA page_size"));
  db.close();
  if (page_size == 0 || size % page_size != 0) throw framework::CommandError("the file ends inside a page");
}

}  // namespace

Verdict judge_catalogue(const std::filesystem::path& file, const std::filesystem::path& taken_from) {
  Verdict verdict;
  try {
    check_pages(file, taken_from.empty() ? file : taken_from);
  } catch (const std::exception& e) {
    verdict = {Fault::Damaged, e.what()};
  }
  if (verdict.fault == Fault::None) {
    try {
      auto connection = framework::database::Connection::open(file);
      framework::database::refuse_foreign_history(*connection, migrations::all());
    } catch (const std::exception& e) {
      // The bridge's own words for a history this build does not know.
      const std::string problem = e.what();
      verdict = {problem.find("previously applied") != std::string::npos ? Fault::NewerVersion : Fault::Damaged, problem};
    }
  }
  remove_quietly(journal_of(file));
  remove_quietly(shared_memory_of(file));
  return verdict;
}

}  // namespace quillmar::backups
