// The log's line format and the 2,000,000-byte rule of its file.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>

#include "framework/log.h"
#include "support/temp_home.h"

namespace quillmar::framework {
namespace {

using namespace std::chrono;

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
    EXPECT_EQ(text.find('x') != std::string::npos, c.kept_old_content) << c.name;
    EXPECT_NE(text.find("[quillmar][INFO] hello\n"), std::string::npos) << c.name;
  }
}

TEST(LogFile, ARecordThatWouldPassTheLimitEmptiesTheFileFirst) {
  testing::TempHome home;
  const auto dir = home.root() / "logs";
  testing::write_file(dir / "quillmar.log", std::string(1'999'990, 'x'));
  log::start(dir);
  log::info("quillmar", "a record longer than ten bytes");
  const auto text = testing::read_file(dir / "quillmar.log");
  EXPECT_EQ(text.find('x'), std::string::npos);
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1);
}

TEST(LogFile, DropsRecordsBelowInfo) {
  testing::TempHome home;
  const auto dir = home.root() / "logs";
  log::start(dir);
  log::write(log::Level::Debug, "quillmar", "debug line");
  log::write(log::Level::Trace, "quillmar", "trace line");
  EXPECT_EQ(testing::read_file(dir / "quillmar.log"), "");
}

}  // namespace
}  // namespace quillmar::framework
