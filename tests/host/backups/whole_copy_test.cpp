// The launch copy read as whole files: its journal, the writers it holds off
// and what it leaves of the catalogue.
#include <gtest/gtest.h>

#include "backups/copies.h"
#include "backups/whole_copy.h"
#include "catalogue_fixture.h"

namespace quillmar::backups::testing {
namespace {

// What a connection of another process gets when it tries `sql` at once,
// without waiting: SQLite's result code, or the busy flag of a checkpoint's
// row (SQLITE_BUSY when set).
int try_at_once(const fs::path& database, const std::string& sql) {
  sqlite3* db = nullptr;
  sqlite3_open(database.c_str(), &db);
  sqlite3_stmt* statement = nullptr;
  int code = sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr);
  if (code == SQLITE_OK) {
    code = sqlite3_step(statement);
    if (code == SQLITE_ROW) code = sql.find("checkpoint") != std::string::npos && sqlite3_column_int(statement, 0) ? SQLITE_BUSY : SQLITE_OK;
    if (code == SQLITE_DONE) code = SQLITE_OK;
  }
  sqlite3_finalize(statement);
  sqlite3_close(db);
  return code;
}

// A catalogue of 10 rows with 10 more still in its non-empty journal, as a
// process that died leaves it.
void make_catalogue_with_journal(const fs::path& path) {
  make_catalogue(path, 10);
  Db writer(path);
  writer.keep_journal_on_close();
  writer.run("PRAGMA wal_autocheckpoint=0; INSERT INTO tracks (title) SELECT 'late ' || id FROM tracks");
}

class WholeCopyTest : public BackupsTest {};

TEST_F(WholeCopyTest, WritersAndJournalResetsWaitWhileTheCatalogueIsHeld) {
  make_catalogue_with_journal(live());
  hold_off_writers(live(), [&] {
    EXPECT_EQ(try_at_once(live(), "INSERT INTO tracks (title) VALUES ('meanwhile')"), SQLITE_BUSY);
    EXPECT_EQ(try_at_once(live(), "PRAGMA wal_checkpoint(TRUNCATE)"), SQLITE_BUSY);
    EXPECT_EQ(try_at_once(live(), "SELECT count(*) FROM tracks"), SQLITE_OK) << "readers go on";
  });
  EXPECT_EQ(try_at_once(live(), "INSERT INTO tracks (title) VALUES ('after')"), SQLITE_OK);
  EXPECT_EQ(track_count(live()), 21);
}

TEST_F(WholeCopyTest, ALaunchCopyOfACatalogueWithAJournalOpensToTheSameRows) {
  make_catalogue_with_journal(live());
  const auto live_bytes = quillmar::testing::read_file(live());
  const auto journal_bytes = quillmar::testing::read_file(journal_of(live()));
  std::vector<std::string> listed_when_read;
  const auto result = take_copy(app, std::nullopt, Reading::WholeFile, [&] { listed_when_read = names_in(local_folder()); });

  EXPECT_EQ(track_count(result.entry.path), 20);
  EXPECT_EQ(quick_check(result.entry.path), "ok");
  EXPECT_TRUE(result.entry.intact);
  EXPECT_EQ(names_in(local_folder()), std::vector<std::string>{result.entry.name}) << "the journal is folded into the copy";
  EXPECT_EQ(listed_when_read.size(), 2u) << "read once the file and its journal are copied, before the copy is checked";
  EXPECT_EQ(quillmar::testing::read_file(live()), live_bytes) << "the catalogue is only read";
  EXPECT_EQ(quillmar::testing::read_file(journal_of(live())), journal_bytes) << "its journal is not folded in";
}

TEST_F(WholeCopyTest, NothingIsReadOrCopiedOfAMissingOrLockedOrForeignFile) {
  const auto take = [&] {
    bool read = false;
    const auto failure = failure_of([&] { take_copy(app, std::nullopt, Reading::WholeFile, [&] { read = true; }); });
    EXPECT_FALSE(read) << failure;
    EXPECT_TRUE(!fs::exists(local_folder()) || names_in(local_folder()).empty()) << failure;
    return failure;
  };
  EXPECT_EQ(take(), "There is no catalog yet.");

  make_catalogue(live(), 3);
  {
    Db writer(live());
    writer.run("BEGIN IMMEDIATE");
    // The copy waits for SQLite's busy timeout; this writer outlasts it.
    EXPECT_EQ(take(), "Copying: database is locked");
    writer.run("ROLLBACK");
  }

  write_bytes(live(), "this is not a database", 8192);
  EXPECT_EQ(take(), "Copying: file is not a database");
}

}  // namespace
}  // namespace quillmar::backups::testing
