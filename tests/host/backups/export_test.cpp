// Saving the live catalogue somewhere the user chose.
#include <gtest/gtest.h>

#include "backups/export.h"
#include "catalogue_fixture.h"

namespace quillmar::backups::testing {
namespace {

class ExportTest : public BackupsTest {
 protected:
  std::string export_error(const fs::path& dest) {
    return failure_of([&] { export_database(app, dest); });
  }
};

TEST_F(ExportTest, TheSavedFileHoldsTheWholeCatalogue) {
  make_catalogue(live(), 25);
  Db writer(live());
  writer.run("PRAGMA wal_autocheckpoint=0; INSERT INTO tracks (title) VALUES ('still in the journal')");
  const auto dest = home.root() / "Desktop" / "quillmar-2026-01-01.db";
  fs::create_directories(dest.parent_path());
  write_bytes(dest, "an older file of that name", 100);

  export_database(app, dest);
  EXPECT_EQ(track_count(dest), 26);
  EXPECT_EQ(quick_check(dest), "ok");
  EXPECT_EQ(std::distance(fs::directory_iterator(dest.parent_path()), fs::directory_iterator()), 1)
      << "no temporary file is left beside it";
}

TEST_F(ExportTest, Failures) {
  EXPECT_EQ(export_error(home.root() / "x.db"), "There is no catalog yet.");
  make_catalogue(live(), 3);
  // sysfs takes no new files, even from root (the tests run as root, so
  // permission bits on a temporary folder would not stop the write).
  EXPECT_EQ(export_error("/sys/quillmar-export.db"), "Couldn’t save it: Permission denied");
  EXPECT_EQ(export_error(home.root() / "missing-folder" / "x.db"), "Couldn’t save it: No such file or directory");
  EXPECT_EQ(export_error(live()), "Couldn’t save it: that is the catalog itself.");
  EXPECT_EQ(export_error(live().parent_path() / "." / live().filename()), "Couldn’t save it: that is the catalog itself.");
  EXPECT_EQ(track_count(live()), 3) << "the catalogue is untouched";
  write_bytes(home.root() / "plain-file", "x", 1);
  EXPECT_EQ(export_error(home.root() / "plain-file" / "x.db"), "Couldn’t save it: Not a directory");
}

}  // namespace
}  // namespace quillmar::backups::testing
