// Restoring a copy over the live catalogue: the chosen copy is verified first,
// the current catalogue is kept, and a failure puts everything back.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <fstream>

#include "backups/copies.h"
#include "backups/names.h"
#include "backups/restore.h"
#include "catalogue_fixture.h"

namespace quillmar::backups::testing {
namespace {

using quillmar::testing::read_file;

// Restores chosen copies over a live catalogue and checks the three things at stake: the live
// file, the kept copy of the old one and the chosen copy itself. A restore verifies and stages the
// chosen file, saves the current catalogue, then swaps, and the tests interrupt or strain each of
// these steps. Several leave writes in the SQLite journal beside a catalogue, since a journal that
// is lost, or left beside the wrong file, would change the data. Row counts differ between the
// files, so a count tells which catalogue is in place.
class RestoreTest : public BackupsTest {
 protected:
  // A catalogue with `rows` tracks saved as a copy file at `path`.
  fs::path copy_with(const fs::path& path, int rows) {
    make_catalogue(path, rows);
    return path;
  }

  std::string restore_error(const fs::path& chosen) {
    return failure_of([&] { restore_backup(app, chosen); });
  }
};

TEST_F(RestoreTest, AGoodCopyReplacesTheCatalogueAndTheOldOneIsKept) {
  make_catalogue(live(), 30);
  const auto chosen = copy_with(home.root() / "stick" / "picked.db", 7);
  // The old catalogue has writes still in its journal; they must not be
  // applied to the restored file, and must survive in the kept copy.
  {
    Db old(live());
    // SQLite normally folds the journal into the database and deletes it when the last connection
    // closes. That has to be held off, or there would be no journal left to test with.
    old.keep_journal_on_close();
    old.run("PRAGMA wal_autocheckpoint=0; INSERT INTO tracks (title) VALUES ('unfolded')");
  }
  ASSERT_TRUE(fs::exists(journal_of(live())));

  const auto kept = restore_backup(app, chosen);
  ASSERT_FALSE(kept.empty());
  EXPECT_EQ(parse_name(fs::path(kept).filename().string()).device.empty(), false);
  EXPECT_TRUE(fs::path(kept).filename().string().ends_with("-before-restore.db"));
  // 30 tracks from the file and 1 that was only in the journal.
  EXPECT_EQ(track_count(kept), 31);

  EXPECT_EQ(track_count(live()), 7);
  EXPECT_EQ(quick_check(live()), "ok");
  EXPECT_TRUE(fs::exists(chosen)) << "the chosen copy is left as it was";
  // The backups folder holds the safety copy, and "backups.json" the machine id used in its name.
  EXPECT_EQ(config_names(), (std::vector<std::string>{"backups", "backups.json", "pemdro-tracks.db"}))
      << "no journal of the old catalogue, no temporary files";
}

TEST_F(RestoreTest, ACopyWithItsJournalBesideItRestoresBoth) {
  make_catalogue(live(), 3);
  const auto source = home.root() / "source.db";
  make_catalogue(source, 10);
  const auto chosen = local_folder() / copy_name(1600000000, "old.beef", std::nullopt);
  {
    // Copied while a connection holds writes in its journal, as older copies were.
    Db writer(source);
    // Selecting from the table itself doubles 10 tracks to 20, and the added 10 are only in the
    // journal.
    writer.run("PRAGMA wal_autocheckpoint=0; INSERT INTO tracks (title) SELECT 'more' FROM tracks");
    fs::create_directories(local_folder());
    // Both files are copied while the writer is still open, since closing it would fold the
    // journal and remove it.
    fs::copy_file(source, chosen);
    fs::copy_file(journal_of(source), journal_of(chosen));
  }
  const auto chosen_bytes = read_file(chosen);

  restore_backup(app, chosen);
  // A count of 10 here would mean that the copy's journal was ignored.
  EXPECT_EQ(track_count(live()), 20);
  EXPECT_FALSE(fs::exists(journal_of(live())));
  EXPECT_EQ(read_file(chosen), chosen_bytes) << "the chosen copy is never modified";
}

TEST_F(RestoreTest, BadCopiesChangeNothing) {
  make_catalogue(live(), 12);
  const auto live_bytes = read_file(live());

  const auto text = home.root() / "pemdro-tracks-1600000000-x.db";
  write_bytes(text, "not a catalogue at all", 4096);
  const auto truncated = home.root() / "truncated.db";
  make_catalogue(truncated, 400, 1000);
  fs::resize_file(truncated, fs::file_size(truncated) / 3);
  // A whole header over damaged pages passes the cheap check but not SQLite's.
  const auto scrambled = home.root() / "scrambled.db";
  make_catalogue(scrambled, 400, 1000);
  {
    std::fstream file(scrambled, std::ios::in | std::ios::out | std::ios::binary);
    // The first two pages of 4096 bytes stay whole, header included. The next three, from offset
    // 8192, are overwritten.
    file.seekp(4096 * 2);
    file << std::string(4096 * 3, '\x5a');
  }

  EXPECT_EQ(restore_error(text), "That isn’t a quillmar catalog.");
  EXPECT_EQ(restore_error(truncated), "Only part of the file is here — let your cloud folder finish downloading it.");
  EXPECT_EQ(restore_error(home.root() / "gone.db"), "The file isn’t there any more.");
  // Only the start is compared, because the rest of the message depends on what SQLite finds.
  EXPECT_TRUE(restore_error(scrambled).starts_with("The copy is damaged: ")) << restore_error(scrambled);

  EXPECT_EQ(read_file(live()), live_bytes);
  EXPECT_FALSE(fs::exists(local_folder())) << "no safety copy was taken";
  // Even "backups.json" is absent: the refusal came before anything was written to this folder.
  EXPECT_EQ(config_names(), std::vector<std::string>{"pemdro-tracks.db"});
}

TEST_F(RestoreTest, TheOldestOfFifteenCopiesCanBeRestored) {
  // The safety copy prunes the oldest copy; the chosen one is already staged.
  make_catalogue(live(), 2);
  fs::create_directories(local_folder());
  const auto oldest = copy_with(local_folder() / copy_name(1500000000, "me.0001", std::nullopt), 9);
  // Fourteen newer copies and the oldest make fifteen, so the safety copy is the sixteenth and
  // pushes the oldest out. The restore still has to deliver its 9 tracks, which works only if the
  // file was staged before the pruning.
  for (int i = 1; i < 15; ++i) copy_with(local_folder() / copy_name(1500000000 + i, "me.0001", std::nullopt), 1);

  restore_backup(app, oldest);
  EXPECT_EQ(track_count(live()), 9);
  EXPECT_FALSE(fs::exists(oldest)) << "pruned by the safety copy, as the rule says";
}

TEST_F(RestoreTest, ADamagedCatalogueIsKeptAsItsOwnCopy) {
  // This is no database, so SQLite cannot make a safety copy of it.
  write_bytes(live(), "garbage where the catalogue was", 8192);
  const auto live_bytes = read_file(live());
  const auto chosen = copy_with(home.root() / "good.db", 4);

  const auto kept = restore_backup(app, chosen);
  ASSERT_FALSE(kept.empty()) << "the damaged file could not be snapshotted, so it was moved aside";
  EXPECT_EQ(fs::path(kept).parent_path(), unusable_folder(app)) << "where it pushes no good copy out";
  EXPECT_TRUE(kept.ends_with("-before-restore-damaged.db")) << kept;
  // The folder for unusable files is not listed, so the damaged file is not offered as a backup.
  EXPECT_TRUE(list_backups(app).empty());
  EXPECT_EQ(read_file(kept), live_bytes);
  EXPECT_EQ(track_count(live()), 4);
}

TEST_F(RestoreTest, WithoutACatalogueThereIsNothingToKeep) {
  const auto chosen = copy_with(home.root() / "good.db", 4);
  // An empty path tells the caller that no earlier catalogue was kept.
  EXPECT_EQ(restore_backup(app, chosen), "");
  EXPECT_EQ(track_count(live()), 4);
}

TEST_F(RestoreTest, ACatalogueLinkedElsewhereIsRestoredWhereItLies) {
  const auto real = home.root() / "Dropbox" / "catalogue.db";
  make_catalogue(real, 3);
  fs::create_symlink(real, live());
  const auto chosen = copy_with(home.root() / "good.db", 8);

  restore_backup(app, chosen);
  // Renaming over the link would turn it into a plain file and leave the real catalogue with its 3
  // old tracks. The swap has to happen at the link's target.
  EXPECT_TRUE(fs::is_symlink(live()));
  EXPECT_EQ(track_count(real), 8);
}

// Sets or clears the immutable attribute, which even root cannot rename past.
bool set_immutable(const fs::path& path, bool on) {
  const int fd = ::open(path.c_str(), O_RDONLY);
  if (fd < 0) return false;
  int flags = 0;
  // The present flags are read first so that only the immutable bit changes. If the read fails,
  // nothing is set and the caller gets false.
  bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
  flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
  ok = ok && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
  ::close(fd);
  return ok;
}

TEST_F(RestoreTest, AFailedSwapPutsTheCatalogueBackAndSaysSo) {
  make_catalogue(live(), 6);
  {
    Db old(live());
    old.keep_journal_on_close();
    old.run("PRAGMA wal_autocheckpoint=0; INSERT INTO tracks (title) VALUES ('in the journal')");
  }
  // The bytes are taken after the connection has closed, so nothing changes them before the
  // restore.
  const auto live_bytes = read_file(live());
  const auto journal_bytes = read_file(journal_of(live()));
  const auto chosen = copy_with(home.root() / "good.db", 4);
  // The old journal cannot be moved out of the way.
  if (!set_immutable(journal_of(live()), true)) GTEST_SKIP() << "this file system has no immutable attribute";

  const auto error = restore_error(chosen);
  // The attribute is cleared before any check can end the test, since an immutable journal could
  // not be removed during clean-up.
  set_immutable(journal_of(live()), false);
  EXPECT_EQ(error, "Restoring: Operation not permitted. Your catalog is back as it was.");
  EXPECT_EQ(read_file(live()), live_bytes);
  EXPECT_EQ(read_file(journal_of(live())), journal_bytes);
  // 6 tracks from the file and 1 from the journal, which shows that the two still belong together.
  EXPECT_EQ(track_count(live()), 7);
  const auto copies = list_backups(app);
  // The safety copy was taken before the swap failed and holds the same 7 tracks.
  ASSERT_EQ(copies.size(), 1u) << "the safety copy stays";
  EXPECT_EQ(track_count(copies[0].path), 7);
}

}  // namespace
}  // namespace quillmar::backups::testing
