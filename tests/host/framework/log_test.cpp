// The log's line format and the 2,000,000-byte rule of its file.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <iostream>
#include <streambuf>

#include "framework/log.h"
#include "support/temp_home.h"

namespace quillmar::framework {
namespace {

using namespace std::chrono;

// Checks the line format against a fixed time, then the file itself by starting the log in a
// temporary home, writing records and reading quillmar.log back. The old content in the size tests
// is a run of the letter x, so finding one tells whether it survived. The signal path is tested
// twice: in a forked child that crashes in the middle of a write, and in this process, where its
// line is compared with the one format_line gives.
TEST(LogFormat, WritesUtcDateTimeTargetAndLevelInBrackets) {
  // 2026-01-31 14:05:09 UTC
  const system_clock::time_point when{seconds{1769868309}};
  EXPECT_EQ(log::format_line(when, "quillmar", log::Level::Info, "quillmar 1.3.3 starting"),
            "[2026-01-31][14:05:09][quillmar][INFO] quillmar 1.3.3 starting");
  EXPECT_EQ(log::format_line(when, "quillmar::backups", log::Level::Error, "x"),
            "[2026-01-31][14:05:09][quillmar::backups][ERROR] x");
  EXPECT_EQ(log::format_line(when, "quillmar::diag", log::Level::Warn, "ui: y"),
            "[2026-01-31][14:05:09][quillmar::diag][WARN] ui: y");
}

// The log is process-wide, so each case starts it on a file of its own.
struct SizeCase {
  const char* name;
  // Size in bytes of the file found at start; 0 means that no file is written beforehand, so the
  // log has to create it.
  std::uintmax_t existing;
  bool kept_old_content;
};

TEST(LogFile, StartsAfreshAtTheLimit) {
  const SizeCase cases[] = {
      {"new file", 0, false},
      {"small file continues", 100, true},
      {"exactly the limit at start", 2'000'000, false},
  };
  for (const auto& c : cases) {
    testing::TempHome home;
    const auto dir = home.root() / "logs";
    std::filesystem::create_directories(dir);
    if (c.existing) testing::write_file(dir / "quillmar.log", std::string(c.existing, 'x'));
    log::start(dir);
    log::info("quillmar", "hello");
    const auto text = testing::read_file(dir / "quillmar.log");
    // The hello record holds no x, so an x in the text can come only from the content written
    // before the start.
    EXPECT_EQ(text.find('x') != std::string::npos, c.kept_old_content) << c.name;
    EXPECT_NE(text.find("[quillmar][INFO] hello\n"), std::string::npos) << c.name;
  }
}

TEST(LogFile, ARecordThatWouldPassTheLimitEmptiesTheFileFirst) {
  testing::TempHome home;
  const auto dir = home.root() / "logs";
  // Ten bytes below the limit, so the start keeps the file and the emptying falls to the write:
  // the message alone is 30 bytes, and 1,999,990 + 30 already passes 2,000,000.
  testing::write_file(dir / "quillmar.log", std::string(1'999'990, 'x'));
  log::start(dir);
  log::info("quillmar", "a record longer than ten bytes");
  const auto text = testing::read_file(dir / "quillmar.log");
  EXPECT_EQ(text.find('x'), std::string::npos);
  // One newline means the file holds the new record and nothing else, with no extra line about the
  // emptying.
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1);
}

TEST(LogFile, DropsRecordsBelowInfo) {
  testing::TempHome home;
  const auto dir = home.root() / "logs";
  log::start(dir);
  log::write(log::Level::Debug, "quillmar", "debug line");
  log::write(log::Level::Trace, "quillmar", "trace line");
  // An empty file also shows that starting the log writes no line of its own.
  EXPECT_EQ(testing::read_file(dir / "quillmar.log"), "");
}

// A crash while the crashing thread holds the log (here: inside its write
// to standard output) still ends the process and leaves its line in the file.
class CrashingOutput : public std::streambuf {
 protected:
  // Both this and overflow raise the signal, so the crash comes whether the stream hands over a
  // block or a single character.
  std::streamsize xsputn(const char*, std::streamsize) override {
    std::raise(SIGSEGV);
    return 0;
  }
  int overflow(int) override {
    std::raise(SIGSEGV);
    return 0;
  }
};

// Puts the default action back before raising again, so the process still dies of the same signal
// and the parent can read it from the wait status.
void on_crash(int signal_number) {
  log::write_from_signal_handler(log::Level::Error, "quillmar", "panic: fatal signal Segmentation fault");
  std::signal(signal_number, SIG_DFL);
  std::raise(signal_number);
}

TEST(LogFromASignalHandler, WritesItsLineWhileTheCrashedThreadHoldsTheLog) {
  testing::TempHome home;
  const auto log_dir = home.paths().log_dir;
  // The crash has to kill a process, so it happens in a child; the parent survives to check the
  // exit status and the file the child left.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // A hang, which the old way of logging from the handler gave, ends here instead.
    alarm(30);
    log::start(log_dir);
    log::info("quillmar", "before the crash");
    std::signal(SIGSEGV, on_crash);
    // Static, so the buffer stays valid for as long as std::cout points at it.
    static CrashingOutput crashing;
    std::cout.rdbuf(&crashing);
    log::error("quillmar", "this write crashes");
    // Reached only if the write did not crash. The child then exits normally, which fails the
    // parent's WIFSIGNALED check, and _exit keeps it from running the test program's own exit
    // work.
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status)) << status;
  // The alarm also ends the child by a signal, so WIFSIGNALED alone would let a hang pass; the
  // signal's number tells SIGSEGV from SIGALRM.
  EXPECT_EQ(WTERMSIG(status), SIGSEGV);
  const std::string text = testing::read_file(log_dir / "quillmar.log");
  EXPECT_NE(text.find("[quillmar][INFO] before the crash\n"), std::string::npos) << text;
  EXPECT_NE(text.find("[quillmar][ERROR] panic: fatal signal Segmentation fault\n"), std::string::npos) << text;
}

TEST(LogFromASignalHandler, WritesTheSameDateAndTimeAsTheLog) {
  testing::TempHome home;
  const auto log_dir = home.paths().log_dir;
  log::start(log_dir);
  const auto before = system_clock::now();
  log::write_from_signal_handler(log::Level::Warn, "quillmar::x", "a line");
  const auto after = system_clock::now();
  std::string text = testing::read_file(log_dir / "quillmar.log");
  log::start(home.root() / "elsewhere");
  ASSERT_FALSE(text.empty());
  // Drops the newline that ends the record, since format_line returns its text without one.
  text.pop_back();
  // The second may have turned between the two readings of the clock.
  const auto expected = [&](system_clock::time_point when) { return log::format_line(when, "quillmar::x", log::Level::Warn, "a line"); };
  EXPECT_TRUE(text == expected(before) || text == expected(after)) << text;
}

}  // namespace
}  // namespace quillmar::framework
