// The header rule, verification against the live catalogue and inspection of
// picked files, on real catalogues and on broken and hostile files.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <utime.h>

#include <fstream>

#include "backups/header_check.h"
#include "backups/inspect.h"
#include "catalogue_fixture.h"
#include "support/failure.h"

namespace quillmar::backups::testing {
namespace {

using quillmar::testing::failure_of;
using quillmar::testing::kNoFailure;

// Runs the header check, the copy verification and the inspection of a picked file against files
// made in the test's home folder. The constants hold the exact wording a user sees, so a change of
// text in the code under test shows up here as a failure. Most checks go through failure_of, which
// turns a thrown error into its text and gives kNoFailure when nothing was thrown. The cases run
// from invented headers, through real catalogues cut short or altered, to the figures that
// inspection reports.
constexpr const char* kMissing = "The file isn’t there any more.";
constexpr const char* kEmpty = "The file is empty — your cloud folder may have moved its contents off this disk.";
constexpr const char* kTooSmall = "Too small to be a catalog.";
constexpr const char* kUnreadable = "The file can’t be read.";
constexpr const char* kNotSqlite = "That isn’t a quillmar catalog.";
constexpr const char* kDamaged = "The file header is damaged.";
constexpr const char* kPartial = "Only part of the file is here — let your cloud folder finish downloading it.";

class HeaderCheckTest : public BackupsTest {
 protected:
  fs::path file(const char* name) const { return home.root() / name; }
};

// The header promises page size times page count, and a file shorter than that is partial: two
// pages of 4096 promise 8192 bytes, so 4096 are not enough. A count of 0 means the header records
// none, so no length is demanded. In SQLite's format a page size field of 1 stands for 65536,
// which is why two such pages need 131072 bytes and one byte less fails. Page sizes of 0, 256 and
// 1000 are refused because SQLite takes only powers of two from 512 upwards.
TEST_F(HeaderCheckTest, MadeUpFiles) {
  const struct {
    const char* name;
    std::string head;
    std::size_t size;
    std::string expected;
  } cases[] = {
      {"empty.db", "", 0, kEmpty},
      {"tiny.db", sqlite_header(4096, 0), 511, kTooSmall},
      {"smallest.db", sqlite_header(512, 1), 512, kNoFailure},
      {"text.db", std::string(1024, 'a'), 1024, kNotSqlite},
      {"lower-case.db", "sqlite format 3", 1024, kNotSqlite},
      {"page-1000.db", sqlite_header(1000, 0), 4096, kDamaged},
      {"page-256.db", sqlite_header(256, 0), 4096, kDamaged},
      {"page-0.db", sqlite_header(0, 0), 4096, kDamaged},
      {"two-pages-of-one.db", sqlite_header(4096, 2), 4096, kPartial},
      {"count-unrecorded.db", sqlite_header(4096, 0), 4096, kNoFailure},
      {"page-64k.db", sqlite_header(1, 2), 2 * 65536, kNoFailure},
      {"page-64k-short.db", sqlite_header(1, 2), 2 * 65536 - 1, kPartial},
      {"huge-count.db", sqlite_header(4096, 0xFFFFFFFFu), 8192, kPartial},
  };
  for (const auto& c : cases) {
    write_bytes(file(c.name), c.head, c.size);
    EXPECT_EQ(failure_of([&] { check_header(file(c.name)); }), c.expected) << c.name;
  }
}

// A folder exists but has no bytes to read, so it must not be reported as missing.
TEST_F(HeaderCheckTest, MissingAndUnreadablePaths) {
  EXPECT_EQ(failure_of([&] { check_header(file("nowhere.db")); }), kMissing);
  fs::create_directories(file("folder.db"));
  EXPECT_EQ(failure_of([&] { check_header(file("folder.db")); }), kUnreadable);
}

TEST_F(HeaderCheckTest, RealCataloguesWholeAndTruncated) {
  const auto whole = file("whole.db");
  make_catalogue(whole, 500, 200);
  EXPECT_EQ(failure_of([&] { check_header(whole); }), kNoFailure);

  const auto truncated = file("truncated.db");
  fs::copy_file(whole, truncated);
  // Cutting the file in half leaves its header whole, so only the recorded page count can give the
  // loss away.
  fs::resize_file(truncated, fs::file_size(whole) / 2);
  EXPECT_EQ(failure_of([&] { check_header(truncated); }), kPartial);
}

TEST_F(HeaderCheckTest, ACopyFromANewerBuildIsAWholeCatalogue) {
  // A newer quillmar has more tables and migrations; the header rule does not
  // look inside, so the copy is listed as intact and may be restored.
  const auto newer = file("newer.db");
  make_catalogue(newer, 10);
  Db(newer).run("CREATE TABLE future_things (id TEXT PRIMARY KEY); PRAGMA user_version = 999");
  EXPECT_EQ(failure_of([&] { check_header(newer); }), kNoFailure);
  EXPECT_TRUE(inspect_copy(app, newer).intact);
}

TEST_F(HeaderCheckTest, VerifyComparesTheCopyWithTheCatalogue) {
  make_catalogue(live(), 100);
  const auto copy = file("copy.db");
  fs::copy_file(live(), copy);
  EXPECT_EQ(failure_of([&] { verify_copy(live(), copy); }), kNoFailure);

  const auto size = fs::file_size(live());
  // One extra byte leaves the header as it was and the file no shorter than it promises, so only
  // the comparison with the catalogue's size catches it.
  std::ofstream(copy, std::ios::binary | std::ios::app) << 'x';
  EXPECT_EQ(failure_of([&] { verify_copy(live(), copy); }),
            "The copy is " + std::to_string(size + 1) + " bytes, the catalog " + std::to_string(size) + ".");

  // A copy that fails the header rule is reported with that rule's own message behind a prefix,
  // not with the two sizes.
  write_bytes(copy, "hello", 2048);
  EXPECT_EQ(failure_of([&] { verify_copy(live(), copy); }), std::string("The copy is damaged: ") + kNotSqlite);
}

TEST_F(HeaderCheckTest, VerifyCountsPagesStillInTheJournal) {
  make_catalogue(live(), 10);
  Db writer(live());
  // Without automatic checkpoints the inserted pages stay in the journal, while page_count, asked
  // through this connection, includes them.
  writer.run("PRAGMA wal_autocheckpoint=0");
  writer.run("INSERT INTO tracks (title, body) SELECT title, randomblob(4000) FROM tracks");
  const auto pages = writer.number("PRAGMA page_count") * writer.number("PRAGMA page_size");
  ASSERT_LT(fs::file_size(live()), static_cast<std::uintmax_t>(pages)) << "the new pages are only in the journal";

  const auto copy = file("copy.db");
  // The copy is only a header with no recorded count, at the full size, so the size comparison
  // alone decides. Measuring the live file by itself would give a smaller figure and refuse a
  // complete copy.
  write_bytes(copy, sqlite_header(4096, 0), static_cast<std::size_t>(pages));
  EXPECT_EQ(failure_of([&] { verify_copy(live(), copy); }), kNoFailure);
}

TEST_F(HeaderCheckTest, InspectionFigures) {
  const auto named = file("pemdro-tracks-1700000000-studio.a1b2-before-import.db");
  make_catalogue(named, 20);
  const auto entry = inspect_copy(app, named);
  EXPECT_EQ(entry.name, named.filename().string());
  EXPECT_EQ(entry.path, named.string());
  // The date comes from the seconds in the name, though the file was written just now.
  EXPECT_EQ(entry.when, 1700000000);
  EXPECT_EQ(entry.size, fs::file_size(named));
  EXPECT_EQ(entry.place, "file");
  EXPECT_EQ(entry.device, "studio.a1b2");
  EXPECT_TRUE(entry.intact);

  // A file named in the user's own way is dated by its modification time.
  const auto picked = file("my catalogue.db");
  make_catalogue(picked, 5);
  const struct utimbuf times {1600000000, 1600000000};
  ASSERT_EQ(::utime(picked.c_str(), &times), 0);
  const auto own = inspect_copy(app, picked);
  EXPECT_EQ(own.when, 1600000000);
  EXPECT_EQ(own.device, "");
}

TEST_F(HeaderCheckTest, InspectionRefusesBrokenFiles) {
  // The name follows the rule for copies, but the contents decide.
  write_bytes(file("pemdro-tracks-1700000000-mac.db"), "just some text", 1024);
  EXPECT_EQ(failure_of([&] { inspect_copy(app, file("pemdro-tracks-1700000000-mac.db")); }), kNotSqlite);
  EXPECT_EQ(failure_of([&] { inspect_copy(app, file("gone.db")); }), kMissing);
}

TEST_F(HeaderCheckTest, InspectionOfANameThatIsNotText) {
  // The bytes ff and fe cannot occur in UTF-8. The catalogue inside is sound, so the refusal is
  // about the name alone.
  const auto odd = home.root() / "bad-\xff\xfe.db";
  make_catalogue(odd, 5);
  EXPECT_EQ(failure_of([&] { inspect_copy(app, odd); }), kUnreadable);
}

}  // namespace
}  // namespace quillmar::backups::testing
