// The diagnostics report over a real configuration and log folder.
#include <gtest/gtest.h>

#include <sys/statvfs.h>

#include <fstream>

#include "diag/commands.h"
#include "diag/report.h"
#include "framework/command.h"
#include "framework/system.h"
#include "support/command_caller.h"
#include "support/temp_home.h"

namespace quillmar::diag {
namespace {

namespace fs = std::filesystem;
using quillmar::testing::write_file;

// Kilobytes are cut down, so 999999 bytes read "999 KB", while megabytes are rounded to one
// decimal: 1049999 reads 1.0 and 1050000 reads 1.1. No larger unit takes over, so 999999999 bytes
// round up to "1000.0 MB".
TEST(HumanSize, DecimalUnits) {
  struct Case {
    std::uintmax_t bytes;
    const char* text;
  } cases[] = {
      {0, "0 KB"},          {999, "0 KB"},           {1000, "1 KB"},
      {999999, "999 KB"},   {1000000, "1.0 MB"},     {1049999, "1.0 MB"},
      {1050000, "1.1 MB"},  {999999999, "1000.0 MB"}, {500000000000, "500000.0 MB"},
  };
  for (const auto& c : cases) EXPECT_EQ(human_size(c.bytes), c.text) << c.bytes;
}

// Every test gets a home of its own, with an os-release file written into it so that the system's
// name in the report does not depend on the host. The catalogue and the logs are not created here:
// a test that writes none sees the report for missing files.
struct ReportTest : ::testing::Test {
  quillmar::testing::TempHome home;
  ReportInput input;

  ReportTest() {
    const auto paths = home.paths();
    input.version = "1.3.3";
    input.config_dir = paths.config_dir;
    input.log_dir = paths.log_dir;
    input.os_release = home.root() / "os-release";
    write_file(input.os_release, "PRETTY_NAME=\"Test OS 1\"\n");
  }
  fs::path catalogue() const { return input.config_dir / "pemdro-tracks.db"; }
  void write_log(const std::string& name, int lines, int error_every = 0) const {
    std::string text;
    for (int i = 1; i <= lines; ++i) {
      const bool error = error_every > 0 && i % error_every == 0;
      text += "[2026-03-15][10:00:00][quillmar][" + std::string(error ? "ERROR" : "INFO") + "] line " +
              std::to_string(i) + "\n";
    }
    write_file(input.log_dir / name, text);
  }
  // The report's text between two markers (to the end when `until` is absent).
  static std::string section(const std::string& report, const std::string& from, const std::string& until) {
    const auto start = report.find(from);
    // A missing opening marker gives an empty text, which counts as 0 lines. The cases without an
    // errors section rely on this.
    if (start == std::string::npos) return "";
    const auto body = start + from.size();
    const auto end = until.empty() ? std::string::npos : report.find(until, body);
    return report.substr(body, end == std::string::npos ? std::string::npos : end - body);
  }
  // Counts line ends, so a last line without one would not be counted.
  static int count_lines(const std::string& text) { return static_cast<int>(std::count(text.begin(), text.end(), '\n')); }
};

TEST_F(ReportTest, TheHeadLinesInOrder) {
  write_file(catalogue(), std::string(999999, 'x'));
  input.catalog = "  tracks: 3 · platforms: 2 · lists: 1\nrecent: nothing noted this launch \n";
  const std::string report = diagnostics_report(input);
  std::istringstream lines(report);
  std::vector<std::string> head;
  // Reading stops after eight lines. A shorter report fails the size check below before any
  // missing line is indexed.
  for (std::string line; head.size() < 8 && std::getline(lines, line);) head.push_back(line);
  ASSERT_EQ(head.size(), 8u) << report;
  EXPECT_EQ(head[0], "quillmar 1.3.3 (" + framework::machine_architecture() + ")");
  EXPECT_EQ(head[1], "Linux Test OS 1");
  EXPECT_TRUE(head[2].starts_with("generated: 20")) << head[2];
  EXPECT_EQ(head[3], "tracks: 3 · platforms: 2 · lists: 1");
  EXPECT_EQ(head[4], "recent: nothing noted this launch");
  EXPECT_EQ(head[5], "catalog: 999 KB (" + catalogue().string() + ")");
  EXPECT_EQ(head[6], "journal (-wal): empty");
  // No journal file was written, and a missing one reads the same as one of zero bytes.
  EXPECT_TRUE(head[7].starts_with("disk free: ")) << head[7];
  EXPECT_TRUE(head[7].ends_with(" MB") || head[7].ends_with(" KB")) << head[7];
}

TEST_F(ReportTest, CatalogueJournalAndDisk) {
  input.catalog = " \n ";
  std::string report = diagnostics_report(input);
  // With no catalogue on disk, its line carries the system's error text in place of a size, and
  // the rest of the report is still made.
  EXPECT_NE(report.find("catalog: unreadable — No such file or directory (" + catalogue().string() + ")\n"),
            std::string::npos)
      << report;
  EXPECT_EQ(report.find(" \n \n"), std::string::npos);  // a blank summary is left out

  write_file(catalogue(), std::string(1000000, 'x'));
  write_file(catalogue().string() + "-wal", "");
  report = diagnostics_report(input);
  EXPECT_NE(report.find("catalog: 1.0 MB ("), std::string::npos) << report;
  EXPECT_NE(report.find("journal (-wal): empty\n"), std::string::npos) << report;

  write_file(catalogue().string() + "-wal", std::string(4120, 'w'));
  report = diagnostics_report(input);
  EXPECT_NE(report.find("journal (-wal): 4 KB\n"), std::string::npos) << report;

  // Free space in bytes, as the file system reports it, not blocks times a thousand.
  struct statvfs disk {};
  // `f_bavail` counts blocks of `f_frsize` bytes. With 1000 free blocks of 4096 bytes the answer
  // is 4096000 bytes, "4.1 MB", not 1.0 MB.
  ASSERT_EQ(::statvfs(input.config_dir.c_str(), &disk), 0);
  const std::string expected = human_size(static_cast<std::uintmax_t>(disk.f_bavail) * disk.f_frsize);
  const std::string line = section(report, "disk free: ", "\n");
  // The disk may change a little between the two readings; compare the leading digits.
  EXPECT_EQ(line.substr(0, 3), expected.substr(0, 3)) << line << " vs " << expected;
  // The last three characters are the unit, so equal digits in another unit do not pass.
  EXPECT_EQ(line.substr(line.size() - 3), expected.substr(expected.size() - 3));

  // The free space of a folder that does not exist cannot be read; the line says so and the report
  // does not fail.
  input.config_dir = home.root() / "missing";
  EXPECT_NE(diagnostics_report(input).find("disk free: unknown\n"), std::string::npos);
}

TEST_F(ReportTest, TheLogsTailAndErrors) {
  struct Case {
    int lines;
    int error_every;
    // `tail_first` is the number of the first log line shown: of 1000 lines the last 200 begin at
    // 1000 - 200 + 1 = 801.
    int tail_first, tail_lines, errors;
  } cases[] = {
      {150, 0, 1, 150, 0},      // a short log whole, no errors section
      {1000, 0, 801, 200, 0},   // the last 200
      {300, 10, 101, 200, 20},  // 30 error lines, the last 20 listed
      {5, 1, 1, 5, 5},
  };
  for (const auto& c : cases) {
    write_log("quillmar.log", c.lines, c.error_every);
    const std::string report = diagnostics_report(input);
    EXPECT_NE(report.find("\n\nlog: " + (input.log_dir / "quillmar.log").string() + "\n"), std::string::npos)
        << report;
    // Without errors the second marker is absent, and the tail then runs to the end of the report.
    const std::string tail = section(report, "--- last 200 lines ---\n", "--- errors in this log ---");
    EXPECT_EQ(count_lines(tail), c.tail_lines) << c.lines;
    EXPECT_TRUE(tail.starts_with("[2026-03-15][10:00:00][quillmar]")) << tail.substr(0, 80);
    EXPECT_NE(tail.find("] line " + std::to_string(c.tail_first) + "\n"), std::string::npos) << c.lines;
    EXPECT_TRUE(tail.ends_with("] line " + std::to_string(c.lines) + "\n")) << c.lines;
    const std::string errors = section(report, "--- errors in this log ---\n", "");
    EXPECT_EQ(count_lines(errors), c.errors) << c.lines;
    if (c.errors == 20) {
      EXPECT_TRUE(errors.starts_with("[2026-03-15][10:00:00][quillmar][ERROR] line 110\n")) << errors;
      EXPECT_TRUE(errors.ends_with("] line 300\n")) << errors;
    }
  }
}

TEST_F(ReportTest, TheNewestLogAndAnEmptyOne) {
  // With no log in the folder the report still names quillmar.log, as an empty log.
  std::string report = diagnostics_report(input);
  EXPECT_NE(report.find("log: " + (input.log_dir / "quillmar.log").string() +
                        "\n(log is empty — this launch has written nothing yet)\n"),
            std::string::npos)
      << report;

  write_log("quillmar.log", 3);
  write_log("older.log", 3);
  write_log("other.txt", 3);
  write_file(input.log_dir / "blank.log", "\n  \n");
  const auto now = fs::file_time_type::clock::now();
  // The times are set by hand because files written together may carry nearly the same time. The
  // newest file, other.txt, is passed over for its extension, and blank.log is chosen although it
  // holds only white space.
  fs::last_write_time(input.log_dir / "older.log", now - std::chrono::hours(2));
  fs::last_write_time(input.log_dir / "quillmar.log", now - std::chrono::hours(1));
  fs::last_write_time(input.log_dir / "other.txt", now);
  fs::last_write_time(input.log_dir / "blank.log", now - std::chrono::minutes(1));
  report = diagnostics_report(input);
  EXPECT_NE(report.find("log: " + (input.log_dir / "blank.log").string() + "\n(log is empty"), std::string::npos)
      << report;

  // Bytes that are not UTF-8 still show, replaced.
  write_file(input.log_dir / "blank.log", "bad \xff byte\n");
  // Writing blank.log again also renews its time, so it stays the newest log.
  report = diagnostics_report(input);
  EXPECT_NE(report.find("bad \xEF\xBF\xBD byte\n"), std::string::npos) << report;
}

TEST_F(ReportTest, TheCommandTakesAnOptionalSummary) {
  framework::App app(home.paths());
  quillmar::testing::CommandCaller commands(app);
  register_commands(commands.table);
  // An absent key and a null both mean no summary; a value of another type is refused, as the last
  // check shows.
  for (const auto& args : {framework::Json::object(), framework::Json{{"catalog", nullptr}},
                           framework::Json{{"catalog", "tracks: 1"}}}) {
    const std::string report = commands.call("diagnostics", args).get<std::string>();
    EXPECT_TRUE(report.starts_with("quillmar ")) << report;
    EXPECT_EQ(report.find("tracks: 1") != std::string::npos, args.contains("catalog") && !args["catalog"].is_null());
    EXPECT_NE(report.find("\nlog: " + (app.paths().log_dir / "quillmar.log").string()), std::string::npos) << report;
  }
  EXPECT_EQ(commands.error_of("diagnostics", {{"catalog", 5}}),
            "invalid args `catalog` for command `diagnostics`: invalid type: integer `5`, expected a string");
}

}  // namespace
}  // namespace quillmar::diag
