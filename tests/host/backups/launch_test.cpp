// The launch backup and data_info. Each case runs in a child process: the
// launch error and the log are process-wide and start empty at launch.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <sstream>

#include "backups/data_info.h"
#include "backups/device.h"
#include "backups/device_name.h"
#include "backups/launch_backup.h"
#include "backups/names.h"
#include "backups/prefs.h"
#include "catalogue_fixture.h"
#include "framework/log.h"

namespace quillmar::backups::testing {
namespace {

using framework::Json;

// Runs `body` in a child process and answers what it reported: "" when every
// check held, else what did not.
std::string in_child(const std::function<std::string()>& body) {
  // The child writes its report to channel[1] and the parent reads it from channel[0].
  int channel[2];
  if (pipe(channel) != 0) return "pipe failed";
  const pid_t child = fork();
  if (child == 0) {
    close(channel[0]);
    std::string report;
    // An exception must not leave this block: it would unwind into the test runner inside the
    // child, which would then carry on as a second copy of the whole run. It is turned into report
    // text, so the parent's comparison with "" fails and shows the message.
    try {
      report = body();
    } catch (const std::exception& e) {
      report = std::string("threw: ") + e.what();
    }
    if (write(channel[1], report.data(), report.size()) < 0) _exit(2);
    // _exit ends the child on the spot, without exit handlers, static destructors or the fixture's
    // tear-down, which belong to the parent.
    _exit(0);
  }
  // The parent has to close its own writing end before it reads. While that end stays open, read
  // would wait for more instead of answering 0, and the loop below would hang.
  close(channel[1]);
  std::string report;
  char buffer[512];
  // The pipe is drained before waitpid, because a child with a report larger than the pipe's
  // buffer blocks in write until somebody reads.
  for (ssize_t got; (got = read(channel[0], buffer, sizeof buffer)) > 0;) report.append(buffer, got);
  close(channel[0]);
  int status = 0;
  waitpid(child, &status, 0);
  // A child that crashed may have reported nothing, which would look like success, so an abnormal
  // end adds text of its own.
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) report += " (the child did not end normally)";
  return report;
}

// Collects the checks that failed in a child.
class Report {
 public:
  template <class A, class B>
  void equal(const A& actual, const B& expected, const std::string& what) {
    // Text is added only for a failed check, so an empty report means that all of them held. Both
    // values are printed as JSON, which puts strings, numbers, booleans and JSON fields in one
    // readable form.
    if (!(actual == expected)) {
      std::ostringstream line;
      line << what << ": got " << Json(actual).dump() << ", wanted " << Json(expected).dump() << "\n";
      text_ += line.str();
    }
  }
  void holds(bool condition, const std::string& what) {
    if (!condition) text_ += what + "\n";
  }
  const std::string& text() const { return text_; }

 private:
  std::string text_;
};

// launch() is called inside in_child, so the log and the launch error it sets die with that child
// and do not reach the next case. Files are different: what the child writes in the home folder is
// still there for the parent.
class LaunchTest : public BackupsTest {
 protected:
  // Starts the log in this home and runs the launch backup, as start-up does.
  void launch() {
    // The log has to be started first, or the lines of the backup would not be in the file that
    // log_text reads.
    framework::log::start(app.paths().log_dir);
    backup_on_launch(app);
  }
  std::string log_text() const { return quillmar::testing::read_file(app.paths().log_dir / "quillmar.log"); }
};

// No catalogue is made here, so there is nothing to copy. That counts neither as a success nor as
// a failure: the log stays silent and launch_error stays null.
TEST_F(LaunchTest, FirstLaunchMakesNoCopyAndRemembersNothing) {
  EXPECT_EQ(in_child([&] {
              Report r;
              launch();
              const auto info = data_info(app);
              r.holds(log_text().find("launch backup") == std::string::npos, "no log line: " + log_text());
              r.holds(info["launch_error"].is_null(), "launch_error null");
              r.holds(info["last_backup"].is_null(), "last_backup null");
              r.equal(info["count"], 0, "count");
              r.equal(info["db_size"], 0, "db_size");
              r.equal(info["db_path"], live().string(), "db_path");
              r.equal(info["backups_dir"], local_folder().string(), "backups_dir");
              r.holds(info["folder"].is_null() && info["folder_ok"] == false, "no mirror folder");
              r.equal(info["device"], device_slug(app), "device");
              return r.text();
            }),
            "");
}

TEST_F(LaunchTest, ALaunchWithACatalogueTakesACopy) {
  make_catalogue(live(), 40);
  // The mirror folder is named in the preferences but does not exist. The local copy must still
  // succeed, with the mirror's trouble logged as a warning and not kept as a launch error.
  write_prefs(app, {(home.root() / "unplugged").string(), std::nullopt});
  EXPECT_EQ(in_child([&] {
              Report r;
              launch();
              const auto info = data_info(app);
              const auto log = log_text();
              r.holds(log.find("[quillmar::backups][WARN] launch backup: mirror failed: the folder isn’t reachable") !=
                          std::string::npos,
                      "mirror warning logged: " + log);
              r.holds(log.find("[quillmar::backups][INFO] launch backup: ok") != std::string::npos, "ok logged: " + log);
              // One copy and not two, since the mirror got none.
              r.equal(info["count"], 1, "count");
              r.equal(info["last_backup"]["place"], "local", "last_backup place");
              r.equal(info["last_backup"]["intact"], true, "last_backup intact");
              r.equal(info["db_size"], fs::file_size(live()), "db_size");
              r.holds(info["launch_error"].is_null(), "launch_error null");
              r.equal(info["folder"], (home.root() / "unplugged").string(), "folder");
              r.equal(info["folder_ok"], false, "folder_ok");
              return r.text();
            }),
            "");
}

TEST_F(LaunchTest, AFailedLaunchCopyIsLoggedAndKeptForDataInfo) {
  make_catalogue(live(), 5);
  // The backups folder cannot be made: a file holds its name.
  write_bytes(local_folder(), "in the way", 10);
  EXPECT_EQ(in_child([&] {
              Report r;
              launch();
              // data_info has to run in the same child as launch(), because the error is
              // remembered in the process and not on disk.
              const auto info = data_info(app);
              const auto error = info["launch_error"];
              r.holds(error.is_string() && error.get<std::string>().starts_with("Backups folder: "),
                      "launch_error: " + error.dump());
              r.holds(log_text().find("[quillmar::backups][ERROR] launch backup FAILED: Backups folder: ") !=
                          std::string::npos,
                      "failure logged: " + log_text());
              r.equal(info["count"], 0, "count");
              return r.text();
            }),
            "");
}

// Two good local copies and one good mirror copy make 3. The broken file has the latest date,
// 1600000009, but must neither count nor become the last backup, which leaves 1600000003, present
// in both folders.
TEST_F(LaunchTest, DataInfoCountsOnlyIntactReachableCopies) {
  fs::create_directories(local_folder());
  make_catalogue(live(), 5);
  make_catalogue(local_folder() / copy_name(1600000001, "me.0001", std::nullopt), 1);
  make_catalogue(local_folder() / copy_name(1600000003, "me.0001", std::nullopt), 1);
  write_bytes(local_folder() / copy_name(1600000009, "me.0001", std::nullopt), "broken", 2048);
  fs::create_directories(mirror_folder());
  make_catalogue(mirror_folder() / copy_name(1600000003, "me.0001", std::nullopt), 1);
  // The stored id 0001 is a valid one, so the device is the name part followed by ".0001" and no
  // new id is made.
  write_prefs(app, {mirror_folder().string(), "0001"});

  auto info = data_info(app);
  EXPECT_EQ(info["count"], 3);
  EXPECT_EQ(info["last_backup"]["when"], 1600000003);
  EXPECT_EQ(info["last_backup"]["place"], "local") << "a local copy wins a tie with its mirror";
  EXPECT_EQ(info["folder_ok"], true);
  EXPECT_EQ(info["device"], slug_name_part(device_name()) + ".0001");

  // The mirror's disk is detached: its copies no longer count.
  fs::rename(mirror_folder(), home.root() / "detached");
  // The same call looks at the disk again: 3 less the mirror's one copy is 2. The folder stays in
  // the answer although it cannot be reached, so the choice is not lost.
  info = data_info(app);
  EXPECT_EQ(info["count"], 2);
  EXPECT_EQ(info["folder"], mirror_folder().string());
  EXPECT_EQ(info["folder_ok"], false);
}

}  // namespace
}  // namespace quillmar::backups::testing
