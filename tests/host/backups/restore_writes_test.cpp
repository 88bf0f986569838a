// A restore against the real bridge: writes that are still coming in while
// it swaps the files, and a restore killed part way.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <set>
#include <thread>

#include "backups/device.h"
#include "backups/copies.h"
#include "backups/files.h"
#include "backups/launch_backup.h"
#include "backups/restore.h"
#include "catalogue_fixture.h"
#include "framework/database/bridge.h"
#include "support/command_caller.h"

namespace quillmar::backups::testing {
namespace {

using framework::Json;

// Puts a restore under the two conditions a single-threaded test cannot show: other threads
// writing through the database bridge during the swap, and a process that dies in the middle. The
// first test records each write the bridge acknowledged and looks it up in the kept catalogue. The
// others leave part files behind, from a killed child or made by hand, and let the next start
// clear them. Part files carry the process id of their owner in their name, so the clean-up can
// tell whose they are.
constexpr const char* kDb = "sqlite:pemdro-tracks.db";

using RestoreWritesTest = BackupsTest;

TEST_F(RestoreWritesTest, NoWriteIsAcknowledgedAndThenLost) {
  make_catalogue(live(), 10);
  // The checkpoint moves the new table into the main file and empties the journal before the
  // writers begin.
  Db(live()).run("CREATE TABLE ledger (writer INTEGER, n INTEGER); PRAGMA wal_checkpoint(TRUNCATE)");
  const auto chosen = home.root() / "good.db";
  make_catalogue(chosen, 3);

  quillmar::testing::CommandCaller bridge(app, "main");
  framework::database::register_commands(bridge.table, kDb, {});
  bridge.call("plugin:sql|load", {{"db", kDb}});

  constexpr int kWriters = 6;
  std::mutex mutex;
  std::set<std::pair<int, int>> acknowledged;
  // Each writer has its own slot, made in advance, so storing a refusal needs no lock. The set of
  // acknowledged writes is shared and does need one.
  std::vector<std::string> refusals(kWriters);
  std::atomic<int> writes{0};
  std::vector<std::thread> writers;
  for (int w = 0; w < kWriters; ++w) {
    writers.emplace_back([&, w] {
      // The loop has no limit and ends only when the bridge refuses a write. If the restore did
      // not make it refuse, the joins below would wait forever.
      for (int n = 0;; ++n) {
        const auto error = bridge.error_of(
            "plugin:sql|execute", {{"db", kDb}, {"query", "INSERT INTO ledger (writer, n) VALUES (?, ?)"}, {"values", {w, n}}});
        if (error != quillmar::testing::kNoFailure) {
          refusals[w] = error;
          return;
        }
        std::lock_guard lock(mutex);
        // A write is recorded only after the bridge has reported success, so the set holds exactly
        // what the callers were promised.
        acknowledged.emplace(w, n);
        ++writes;
      }
    });
  }
  while (writes < 200) std::this_thread::yield();
  // At least 200 writes are acknowledged by now and the writers are still running, so the restore
  // meets live traffic.
  const fs::path kept = restore_backup(app, chosen);
  // After the joins nothing else touches the set and the refusals, so they are read without the
  // lock.
  for (auto& writer : writers) writer.join();

  for (const auto& refusal : refusals)
    EXPECT_EQ(refusal, "The catalog is being replaced by a backup — quillmar restarts in a moment.");
  EXPECT_EQ(bridge.error_of("plugin:sql|select", {{"db", kDb}, {"query", "SELECT count(*) AS n FROM tracks"}}),
            "The catalog is being replaced by a backup — quillmar restarts in a moment.")
      << "reads are refused too: the old connections are closed";
  // Every acknowledged write is in the catalogue as it was before the restore.
  Db before(kept);
  std::set<std::pair<int, int>> saved;
  for (const auto& [w, n] : acknowledged) {
    // Exactly one row is required, so a write stored twice fails as well as a lost one.
    if (before.number("SELECT count(*) FROM ledger WHERE writer = " + std::to_string(w) + " AND n = " + std::to_string(n)) == 1)
      saved.emplace(w, n);
  }
  EXPECT_EQ(saved.size(), acknowledged.size());
  EXPECT_EQ(before.number("SELECT count(*) FROM ledger"), static_cast<long long>(acknowledged.size()))
      << "and nothing unacknowledged";
  EXPECT_EQ(track_count(live()), 3);
  EXPECT_EQ(config_names(), (std::vector<std::string>{"backups", "backups.json", "pemdro-tracks.db"}))
      << "no connection of the old file folded its journal into the new one's name";
}

TEST_F(RestoreWritesTest, TheNextStartRemovesWhatAKilledRestoreLeft) {
  make_catalogue(live(), 20);
  const auto live_bytes = quillmar::testing::read_file(live());
  const auto chosen = home.root() / "big.db";
  make_catalogue(chosen, 4000, 16 * 1024);  // about 64 MB, slow enough to stop part way
  // Stores a machine id before the fork, so the child and the later launch use the same one.
  device_slug(app);

  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    try {
      restore_backup(app, chosen);
    } catch (...) {
    }
    _exit(0);
  }
  // Kill the restore while its staged copy grows beside the catalogue.
  const auto staged = temp_path_for(live(), child);
  bool killed_part_way = false;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (std::chrono::steady_clock::now() < deadline && !killed_part_way) {
    for (const auto& item : fs::directory_iterator(app.paths().config_dir)) {
      std::error_code ignored;
      // The file may vanish between the listing and this call. With an error code, file_size then
      // gives the largest possible value, which the upper bound below rejects.
      const auto size = fs::file_size(item.path(), ignored);
      if (part_owner(item.path().filename().string()) == child && size > 0 && size < fs::file_size(chosen)) {
        // SIGKILL cannot be caught, so no destructor or handler in the child tidies up.
        kill(child, SIGKILL);
        killed_part_way = true;
        break;
      }
    }
  }
  int status = 0;
  // Until it is waited for, a killed child keeps its process id as a zombie and could still pass
  // for a running owner of the part files.
  waitpid(child, &status, 0);
  ASSERT_TRUE(killed_part_way) << "the restore finished before it could be stopped";
  ASSERT_NE(config_names(), (std::vector<std::string>{"pemdro-tracks.db"})) << "the killed restore left its files";

  // The clean-up runs as part of the launch backup, and the checks below cover both: no part files
  // remain, and a copy was taken.
  backup_on_launch(app);
  for (const auto& name : config_names()) EXPECT_EQ(part_owner(name), std::nullopt) << name << " is left";
  EXPECT_TRUE(fs::exists(local_folder()) && !list_backups(app).empty()) << "and the launch copy was taken";
  EXPECT_EQ(quillmar::testing::read_file(live()), live_bytes) << "the catalogue is the one it was";
  EXPECT_FALSE(fs::exists(staged));
}

TEST_F(RestoreWritesTest, AJournalHeldAsideBeforeTheSwapGoesBackToItsCatalogue) {
  // What a restore killed between holding the old journal aside and the
  // swap leaves, from a process that is gone.
  const pid_t gone = fork();
  if (gone == 0) _exit(0);
  // Once the child has been reaped, its id belongs to no running process, as after a crash.
  waitpid(gone, nullptr, 0);
  struct Case {
    const char* what;
    bool staged_left;
    bool journal_back;
  };
  // The staged file tells the two moments apart. While it is there, the swap has not happened and
  // the journal belongs to the live catalogue. Once it is gone, it has become the live file, and
  // the old journal must be dropped, not applied to it.
  for (const Case& c : {Case{"before the swap", true, true}, Case{"after the swap", false, false}}) {
    SCOPED_TRACE(c.what);
    fs::remove_all(app.paths().config_dir);
    make_catalogue(live(), 5);
    {
      Db writer(live());
      writer.keep_journal_on_close();
      writer.run("PRAGMA wal_autocheckpoint=0; INSERT INTO tracks (title) VALUES ('only in the journal')");
    }
    // With the shared memory file gone and the journal renamed, the catalogue stands alone, as
    // while a restore holds its journal aside.
    fs::remove(shared_memory_of(live()));
    fs::rename(journal_of(live()), temp_path_for(journal_of(live()), gone));
    if (c.staged_left) write_bytes(temp_path_for(live(), gone), sqlite_header(4096, 0), 4096);

    finish_unfinished_restore(app);
    EXPECT_EQ(config_names(), c.journal_back ? (std::vector<std::string>{"pemdro-tracks.db", "pemdro-tracks.db-wal"})
                                             : std::vector<std::string>{"pemdro-tracks.db"});
    // 5 tracks are in the file itself, and the sixth appears only if the journal came back.
    EXPECT_EQ(track_count(live()), c.journal_back ? 6 : 5);
  }
}

}  // namespace
}  // namespace quillmar::backups::testing
