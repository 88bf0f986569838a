// Taking copies: naming, snapshots of a live catalogue, pruning, the mirror
// folder and listing.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "backups/copies.h"
#include "backups/device.h"
#include "backups/names.h"
#include "backups/prefs.h"
#include "backups/prune.h"
#include "backups/update_copy.h"
#include "catalogue_fixture.h"

namespace quillmar::backups::testing {
namespace {

// A folder that exists but into which nobody, root included, can create a
// file: sysfs refuses new entries. Tests run as root, so permission bits on a
// temporary folder would not stop anything.
const fs::path kUnwritableFolder = "/sys";

// Runs the copying, pruning, mirroring and listing code on real folders and checks which files are
// left. Full catalogues from make_catalogue are used where row counts have to prove a copy's
// contents, while old_copy plants one-page files where only the name and the verdict on the file
// matter. Copy names carry whole seconds, so the tests plant files with chosen times to get a
// known age or a collision without waiting.
class CopiesTest : public BackupsTest {
 protected:
  // An older copy in `folder`, named as taken at `seconds` on `device`.
  fs::path old_copy(const fs::path& folder, std::int64_t seconds, const std::string& device) {
    const auto path = folder / copy_name(seconds, device, std::nullopt);
    // The header is padded with zeros to one 4096-byte page. That is enough for the listing to
    // call the file intact, which the ordering test below relies on.
    write_bytes(path, sqlite_header(4096, 0), 4096);
    return path;
  }
};

TEST_F(CopiesTest, NoCopyOfAMissingOrDamagedCatalogue) {
  EXPECT_EQ(failure_of([&] { take_copy(app, std::nullopt); }), "There is no catalog yet.");
  // The refusal comes before the backups folder is created.
  EXPECT_FALSE(fs::exists(local_folder()));

  // A damaged catalogue makes no copy that would push a good one out.
  write_bytes(live(), "this is not a database", 8192);
  // The file exists but has no SQLite header, so copying fails later than for a missing one; the
  // empty folder shows that no partial file stays behind.
  EXPECT_EQ(failure_of([&] { take_copy(app, std::nullopt); }), "Copying: file is not a database");
  EXPECT_TRUE(names_in(local_folder()).empty());
}

TEST_F(CopiesTest, ACopyIsNamedByTimeDeviceAndReason) {
  make_catalogue(live(), 50);
  // Read before the copy, in whole seconds, as the lower bound for its time. The upper bound of
  // two seconds more leaves room for the clock to tick during the call.
  const auto before = std::chrono::duration_cast<std::chrono::seconds>(
                          std::chrono::system_clock::now().time_since_epoch()).count();
  const auto result = take_copy(app, "before-import");
  const auto slug = device_slug(app);

  EXPECT_EQ(result.entry.place, "local");
  EXPECT_EQ(result.entry.device, slug);
  EXPECT_GE(result.entry.when, before);
  EXPECT_LE(result.entry.when, before + 2);
  // The name can be rebuilt from the entry's own time, device and reason, so the three fields and
  // the file name have to agree.
  EXPECT_EQ(result.entry.name, copy_name(result.entry.when, slug, "before-import"));
  EXPECT_EQ(fs::path(result.entry.path), local_folder() / result.entry.name);
  EXPECT_TRUE(result.entry.intact);
  EXPECT_EQ(result.entry.size, fs::file_size(result.entry.path));
  EXPECT_FALSE(result.mirrored);
  EXPECT_EQ(result.mirror_error, std::nullopt);
  EXPECT_EQ(track_count(result.entry.path), 50);
  EXPECT_EQ(names_in(local_folder()), std::vector<std::string>{result.entry.name}) << "no journal, no leftovers";

  // The reason becomes part of the file name, where a path separator would lead out of the folder.
  EXPECT_EQ(failure_of([&] { take_copy(app, "../escape"); }), "That backup reason can’t be part of a file name.");
}

TEST_F(CopiesTest, ACopyInTheSameSecondAsAnotherTakesTheNextFreeSecond) {
  make_catalogue(live(), 3);
  fs::create_directories(local_folder());
  const auto now = std::chrono::duration_cast<std::chrono::seconds>(
                       std::chrono::system_clock::now().time_since_epoch()).count();
  // Copies already named for this second and the next two, as a launch right after "Back up now" finds them.
  std::vector<fs::path> earlier;
  // Occupies now, now + 1 and now + 2, so now + 3 is the first free second. The check below is a
  // lower bound because the clock may already have moved further.
  for (int i = 0; i < 3; ++i) earlier.push_back(old_copy(local_folder(), now + i, device_slug(app)));

  const auto result = take_copy(app, std::nullopt);
  EXPECT_GE(result.entry.when, now + 3);
  EXPECT_EQ(track_count(result.entry.path), 3);
  // A planted copy that had been overwritten would have the size of a real catalogue instead of
  // one page.
  for (const auto& path : earlier) EXPECT_EQ(fs::file_size(path), 4096u) << path << " is kept as it was";
  EXPECT_EQ(copies_in(local_folder(), "local").size(), 4u);
}

TEST_F(CopiesTest, UnfoldedJournalIsInTheCopyAndTheCatalogueIsUntouched) {
  make_catalogue(live(), 10);
  Db writer(live());
  // Without automatic checkpoints the ten new rows stay in the journal while the main file still
  // holds the first ten. The writer stays open through the copy, since closing the last connection
  // would fold the journal in.
  writer.run("PRAGMA wal_autocheckpoint=0");
  writer.run("INSERT INTO tracks (title) SELECT 'late ' || id FROM tracks");
  // Read after the insert, so the comparison below notices a checkpoint caused by the copy itself.
  const auto live_bytes = quillmar::testing::read_file(live());

  const auto result = take_copy(app, std::nullopt);
  // Ten rows from the main file and ten from the journal; a plain copy of the main file would show
  // 10.
  EXPECT_EQ(track_count(result.entry.path), 20);
  EXPECT_EQ(quick_check(result.entry.path), "ok");
  EXPECT_EQ(quillmar::testing::read_file(live()), live_bytes) << "the copy only reads the catalogue";
  EXPECT_FALSE(fs::exists(journal_of(result.entry.path)));
}

TEST_F(CopiesTest, ACopyTakenWhileAnotherConnectionWritesIsConsistent) {
  make_catalogue(live(), 100);
  {
    Db setup(live());
    setup.run("CREATE TABLE ledger (id INTEGER PRIMARY KEY, track INTEGER NOT NULL)");
  }
  std::atomic<bool> stop{false};
  std::atomic<long long> committed{0};
  std::thread writer([&] {
    Db db(live());
    db.run("PRAGMA wal_autocheckpoint=0");
    while (!stop) {
      // Each transaction adds one track and its ledger row: a torn copy would
      // show different counts.
      db.run("BEGIN; INSERT INTO tracks (title, body) VALUES ('w', randomblob(3000));"
             " INSERT INTO ledger (track) VALUES (last_insert_rowid()); COMMIT");
      // Counted after COMMIT, so the counter never runs ahead of what is in the database.
      ++committed;
    }
  });
  while (committed < 20) std::this_thread::sleep_for(std::chrono::milliseconds(1));

  for (int round = 0; round < 3; ++round) {
    // Has to be read before the copy begins: commits made while it runs may or may not be
    // included, but these must be.
    const long long at_least = committed;
    const auto result = take_copy(app, "before-import");
    Db copy(result.entry.path);
    EXPECT_EQ(copy.text("PRAGMA quick_check"), "ok");
    const auto ledger = copy.number("SELECT count(*) FROM ledger");
    // The first 100 tracks have no ledger row, so a copy with 25 ledger rows must have 125 tracks.
    EXPECT_EQ(copy.number("SELECT count(*) FROM tracks"), 100 + ledger);
    EXPECT_GE(ledger, at_least) << "every write committed before the copy began is in it";
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  // The loop above uses EXPECT, which does not return, so this point is reached after a failed
  // check too. Leaving the test with the thread still joinable would terminate the process.
  stop = true;
  writer.join();
}

TEST_F(CopiesTest, TheCopyBeforeAnUpdateIsVerifiedAgainstTheCatalogue) {
  EXPECT_EQ(failure_of([&] { copy_for_update(app); }), "There is no catalog yet.");
  make_catalogue(live(), 30);
  Db writer(live());
  // Doubles the 30 rows to 60, with the new half held in the journal.
  writer.run("PRAGMA wal_autocheckpoint=0; INSERT INTO tracks (title, body) SELECT title, randomblob(5000) FROM tracks");
  // With an empty journal the row count below would prove nothing about the journal's pages.
  ASSERT_GT(fs::file_size(journal_of(live())), 0u);

  const fs::path copy = copy_for_update(app);
  EXPECT_EQ(copy.parent_path(), local_folder());
  EXPECT_TRUE(copy.filename().string().ends_with("-before-update.db"));
  EXPECT_EQ(track_count(copy), 60) << "the journal's pages are in the copy, and its size matches";
}

TEST_F(CopiesTest, TheSixteenthCopyPrunesTheOldestAndItsJournal) {
  make_catalogue(live(), 5);
  fs::create_directories(local_folder());
  std::vector<fs::path> older;
  // Copies of two computers count together in the backups folder.
  for (int i = 0; i < 15; ++i) older.push_back(old_copy(local_folder(), 1600000000 + i, i % 2 ? "other.0001" : "me.0002"));
  write_bytes(journal_of(older[0]), "journal", 100);
  // Its name does not follow the pattern of a copy, so it must be neither counted nor pruned.
  write_bytes(local_folder() / "notes.txt", "not a copy", 10);

  const auto result = take_copy(app, std::nullopt);
  const auto copies = copies_in(local_folder(), "local");
  ASSERT_EQ(copies.size(), 15u);
  EXPECT_EQ(copies.front().name, result.entry.name);
  EXPECT_FALSE(fs::exists(older[0]));
  EXPECT_FALSE(fs::exists(journal_of(older[0])));
  EXPECT_TRUE(fs::exists(older[1]));
  EXPECT_TRUE(fs::exists(local_folder() / "notes.txt"));
}

TEST_F(CopiesTest, AMirrorFolderGetsEachCopyAndIsPrunedPerDevice) {
  make_catalogue(live(), 5);
  fs::create_directories(mirror_folder());
  std::vector<fs::path> theirs, mine;
  for (int i = 0; i < 15; ++i) theirs.push_back(old_copy(mirror_folder(), 1600000000 + i, "laptop.1111"));
  // Choosing the folder also takes a first copy straight away, and the device name for the next
  // line is read from it.
  const auto result = set_backup_folder(app, mirror_folder().string());
  // Planted after that first copy, and older than the laptop's files, so pruning by age alone
  // would also take these first; the laptop's count of 15 is what shows the grouping.
  for (int i = 0; i < 15; ++i) mine.push_back(old_copy(mirror_folder(), 1500000000 + i, result.entry.device));

  EXPECT_TRUE(result.mirrored);
  EXPECT_EQ(result.mirror_error, std::nullopt);
  EXPECT_EQ(read_prefs(app).folder, mirror_folder().string());
  const auto mirrored = mirror_folder() / result.entry.name;
  EXPECT_EQ(quillmar::testing::read_file(mirrored), quillmar::testing::read_file(result.entry.path));
  EXPECT_FALSE(fs::exists(mirror_folder() / ".quillmar-write-test"));

  // Another copy (named apart from the first even within the same second):
  // this computer now has 17 in the mirror, the laptop 15.
  take_copy(app, "before-import");
  const auto entries = copies_in(mirror_folder(), "folder");
  EXPECT_EQ(std::count_if(entries.begin(), entries.end(), [](auto& e) { return e.device == "laptop.1111"; }), 15);
  EXPECT_EQ(std::count_if(entries.begin(), entries.end(), [&](auto& e) { return e.device == result.entry.device; }), 15);
  // With 17 copies and room for 15, the two with the lowest times go: 1500000000 and 1500000001.
  EXPECT_FALSE(fs::exists(mine[0]));
  EXPECT_FALSE(fs::exists(mine[1]));
  EXPECT_TRUE(fs::exists(theirs[0]));
}

TEST_F(CopiesTest, AMirrorFolderThatIsGoneOrNotWritable) {
  make_catalogue(live(), 5);
  // This folder is never created. Preferences are written directly because set_backup_folder would
  // refuse it.
  write_prefs(app, {(home.root() / "unplugged").string(), std::nullopt});
  auto result = take_copy(app, std::nullopt);
  EXPECT_FALSE(result.mirrored);
  // A mirror that fails is reported in the result and does not throw, since the local copy has
  // already succeeded.
  EXPECT_EQ(result.mirror_error, "the folder isn’t reachable");
  EXPECT_TRUE(fs::exists(result.entry.path)) << "the local copy stands";

  write_prefs(app, {kUnwritableFolder.string(), std::nullopt});
  result = take_copy(app, std::nullopt);
  EXPECT_FALSE(result.mirrored);
  EXPECT_EQ(result.mirror_error, "Permission denied");
  EXPECT_TRUE(result.entry.intact);
}

TEST_F(CopiesTest, ChoosingAMirrorFolderChecksIt) {
  make_catalogue(live(), 5);
  EXPECT_EQ(failure_of([&] { set_backup_folder(app, (home.root() / "absent").string()); }), "That folder isn’t there.");
  EXPECT_EQ(failure_of([&] { set_backup_folder(app, kUnwritableFolder.string()); }),
            "Into that folder quillmar can’t write.");
  write_bytes(home.root() / "a-file", "x", 1);
  // A regular file gets the same answer as a path that does not exist.
  EXPECT_EQ(failure_of([&] { set_backup_folder(app, (home.root() / "a-file").string()); }), "That folder isn’t there.");
  EXPECT_EQ(read_prefs(app).folder, std::nullopt) << "nothing was stored";
}

TEST_F(CopiesTest, ClearingTheMirrorKeepsTheMachineIdAndTheCopies) {
  make_catalogue(live(), 5);
  fs::create_directories(mirror_folder());
  const auto result = set_backup_folder(app, mirror_folder().string());
  // Read after the folder was set, because taking a copy may be what first stores the id.
  const auto machine = read_prefs(app).machine;
  clear_backup_folder(app);
  EXPECT_EQ(read_prefs(app).folder, std::nullopt);
  EXPECT_EQ(read_prefs(app).machine, machine);
  EXPECT_TRUE(fs::exists(mirror_folder() / result.entry.name));
  // The mirrored file still exists, so a count of 1 shows that only the local folder is read.
  EXPECT_EQ(list_backups(app).size(), 1u) << "the mirror is no longer listed";
}

TEST_F(CopiesTest, ListingIsNewestFirstWithLocalCopiesFirstAtEqualTimes) {
  fs::create_directories(mirror_folder());
  write_prefs(app, {mirror_folder().string(), "0abc"});
  old_copy(local_folder(), 1600000005, "me.0abc");
  old_copy(mirror_folder(), 1600000005, "me.0abc");
  old_copy(mirror_folder(), 1600000009, "other.1234");
  old_copy(local_folder(), 1600000001, "me.0abc");
  // The name is that of a proper copy but the contents are not a database. It must keep its place
  // by time and be marked as not intact.
  write_bytes(local_folder() / "pemdro-tracks-1600000007-me.0abc.db", "not sqlite", 2048);
  fs::create_directories(local_folder() / "pemdro-tracks-1600000008-me.0abc.db");  // a folder, not a copy

  const auto entries = list_backups(app);
  std::vector<std::pair<std::int64_t, std::string>> seen;
  for (const auto& e : entries) seen.emplace_back(e.when, e.place);
  // At 1600000005 both folders hold a copy and the local one comes first; the directory named for
  // 1600000008 does not appear.
  const std::vector<std::pair<std::int64_t, std::string>> expected = {
      {1600000009, "folder"}, {1600000007, "local"}, {1600000005, "local"}, {1600000005, "folder"}, {1600000001, "local"}};
  EXPECT_EQ(seen, expected);
  EXPECT_FALSE(entries[1].intact) << "a broken copy is listed, marked";
  EXPECT_TRUE(entries[0].intact);
}

TEST_F(CopiesTest, ACopyKilledPartWayLeavesNothingThatLooksGood) {
  // The size gives the parent time to see the copy half written; a small one could finish between
  // two looks at the folder.
  make_catalogue(live(), 4000, 16 * 1024);  // about 64 MB
  device_slug(app);  // the machine id is stored before the child starts
  fs::create_directories(local_folder());

  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // Nothing may unwind out of the child, or it would carry on as a second test process.
    try {
      take_copy(app, std::nullopt);
    } catch (...) {
    }
    // Ends the child without running exit handlers or destructors, so it cannot remove the
    // temporary home the parent is still using.
    _exit(0);
  }
  // Kill the child as soon as its copy has begun to grow on disk.
  bool killed_part_way = false;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (std::chrono::steady_clock::now() < deadline && !killed_part_way) {
    for (const auto& item : fs::directory_iterator(local_folder())) {
      std::error_code ignored;
      // A file can vanish between the listing and this call. The size then comes back as the
      // largest possible value, which is not below the catalogue's, so it does not count as
      // part-way.
      if (fs::file_size(item.path(), ignored) > 0 && fs::file_size(item.path(), ignored) < fs::file_size(live())) {
        kill(child, SIGKILL);
        killed_part_way = true;
        break;
      }
    }
  }
  int status = 0;
  // Waits until the child is gone, so the folder no longer changes under the checks below.
  waitpid(child, &status, 0);
  ASSERT_TRUE(killed_part_way) << "the copy finished before it could be stopped";
  // Confirms that the signal ended the child; had it reached _exit first, the copy could be
  // complete.
  ASSERT_TRUE(WIFSIGNALED(status));

  EXPECT_FALSE(names_in(local_folder()).empty()) << "the stopped copy's partial file is there";
  EXPECT_TRUE(list_backups(app).empty()) << "but it is not listed";

  // The next copy clears what the stopped one left.
  const auto result = take_copy(app, std::nullopt);
  // Only the new copy remains, so the partial file is gone.
  EXPECT_EQ(names_in(local_folder()), std::vector<std::string>{result.entry.name});
  EXPECT_EQ(track_count(result.entry.path), 4000);
}

TEST_F(CopiesTest, ABurstOfCopiesLosesNoneAndKeepsTheNewestFifteen) {
  make_catalogue(live(), 5);
  const std::vector<std::optional<std::string>> reasons = {std::nullopt, "before-import", "before-restore",
                                                            "before-update"};
  std::vector<std::string> taken;
  for (int i = 0; i < 24; ++i) {
    // Far quicker than one a second: each call is named ahead of the clock.
    const auto result = take_copy(app, reasons[i % reasons.size()]);
    // Checked on each round, because a copy pruned by its own call could not be told apart later
    // from one pruned by age.
    ASSERT_TRUE(fs::exists(result.entry.path)) << "copy " << i << " was pruned by its own call";
    taken.push_back(result.entry.name);
  }
  std::vector<std::string> listed;
  for (const auto& entry : list_backups(app)) listed.push_back(entry.name);
  // Walking back from the last copy gives numbers 23 down to 9, in the order the listing should
  // have.
  EXPECT_EQ(listed, std::vector<std::string>(taken.rbegin(), taken.rbegin() + 15));
}

TEST_F(CopiesTest, AClockSetBackLosesNoCopy) {
  make_catalogue(live(), 5);
  fs::create_directories(local_folder());
  const auto now = std::chrono::duration_cast<std::chrono::seconds>(
                       std::chrono::system_clock::now().time_since_epoch()).count();
  // Fifteen copies taken before the clock went back a day.
  std::vector<fs::path> before;
  // These are dated from now + 86400 to now + 86414, all ahead of the clock. New copies named by
  // the clock alone would look like the oldest and be pruned first.
  for (int i = 0; i < 15; ++i) before.push_back(old_copy(local_folder(), now + 86400 + i, device_slug(app)));

  std::vector<std::string> after;
  for (int i = 0; i < 5; ++i) after.push_back(take_copy(app, i % 2 ? std::optional<std::string>("before-import") : std::nullopt).entry.name);
  std::vector<std::string> listed;
  for (const auto& entry : list_backups(app)) listed.push_back(entry.name);
  ASSERT_EQ(listed.size(), 15u);
  // The listing is newest first, so the new copies have to be named past the planted ones to lead
  // it.
  EXPECT_EQ(std::vector<std::string>(listed.begin(), listed.begin() + 5),
            std::vector<std::string>(after.rbegin(), after.rend()))
      << "every copy since is kept, newest first";
  // Fifteen planted and five new make 20, so five have to go, and they are the planted ones with
  // the lowest times.
  for (int i = 0; i < 5; ++i) EXPECT_FALSE(fs::exists(before[i])) << "the oldest ones made room";
  for (int i = 5; i < 15; ++i) EXPECT_TRUE(fs::exists(before[i]));
}

TEST_F(CopiesTest, PruningSparesTheCopyItWasCalledForAndTheNewestGoodOnes) {
  struct Case {
    const char* what;
    std::vector<bool> intact;  // oldest first
    int keep;                  // index of the copy the prune is called for
    std::vector<int> removed;
  };
  // The limit is 15. In the second case index 0 is protected, so index 1 goes instead. The third
  // has 3 good and 13 broken copies, one too many, yet the oldest are the only good ones and
  // nothing is removed. The fourth has 17, two too many: index 0 goes, but index 1 stays as one of
  // the newest three good copies, leaving 16.
  const std::vector<Case> cases = {
      {"the oldest goes", std::vector<bool>(16, true), 15, {0}},
      {"never the copy it was called for", std::vector<bool>(16, true), 0, {1}},
      {"a run of broken copies pushes no good one out",
       {true, true, true, false, false, false, false, false, false, false, false, false, false, false, false, false},
       15,
       {}},
      {"the newest three good ones stay",
       {true, true, true, true, false, false, false, false, false, false, false, false, false, false, false, false, false},
       16,
       {0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto folder = home.root() / "prune" / c.what;
    fs::create_directories(folder);
    std::vector<fs::path> copies;
    for (std::size_t i = 0; i < c.intact.size(); ++i) {
      // The index becomes the second in the name, so index order is age order.
      const auto path = folder / copy_name(1600000000 + static_cast<std::int64_t>(i), "me.0001", std::nullopt);
      // Broken copies get the same size as good ones, so only their contents tell them apart.
      write_bytes(path, c.intact[i] ? sqlite_header(4096, 0) : "broken", 4096);
      copies.push_back(path);
    }
    prune(folder, PruneGroups::All, copies[c.keep]);
    std::vector<int> removed;
    for (std::size_t i = 0; i < copies.size(); ++i)
      if (!fs::exists(copies[i])) removed.push_back(static_cast<int>(i));
    EXPECT_EQ(removed, c.removed);
  }
}

TEST_F(CopiesTest, AMirrorFolderThatFailsIsNotKept) {
  fs::create_directories(mirror_folder());
  write_prefs(app, {std::nullopt, "0abc"});
  // No catalogue yet: the first copy cannot be made, so the folder is not set.
  EXPECT_EQ(failure_of([&] { set_backup_folder(app, mirror_folder().string()); }), "There is no catalog yet.");
  // The failed call must leave both preferences as they were, the machine id included.
  EXPECT_EQ(read_prefs(app).folder, std::nullopt);
  EXPECT_EQ(read_prefs(app).machine, "0abc");

  make_catalogue(live(), 5);
  // The same call succeeds once there is a catalogue to copy, so the earlier refusal was not about
  // the folder.
  const auto result = set_backup_folder(app, mirror_folder().string());
  EXPECT_TRUE(result.mirrored);
  EXPECT_TRUE(fs::exists(result.entry.path));
  EXPECT_EQ(read_prefs(app).folder, mirror_folder().string());
}

}  // namespace
}  // namespace quillmar::backups::testing
