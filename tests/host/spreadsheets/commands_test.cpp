/*
 * Runs the spreadsheet commands through the command table, as a caller would, and checks their
 * answers, error texts and progress events. Each test makes its own Bridge, which registers the
 * commands and collects the events they send, so the event list covers that test's calls alone.
 * The workbooks come from the shared SheetJS fixtures, except one that is zipped on the spot.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "spreadsheets/commands.h"
#include "spreadsheets/workbook_fixtures.h"
#include "support/command_caller.h"

namespace quillmar::spreadsheets {
namespace {

using framework::Json;

// Keeps the payloads in the order they arrive; tests read them after a call has returned.
struct Bridge : quillmar::testing::CommandHome {
  std::vector<Json> events;

  Bridge() {
    register_commands(table);
    // The sink holds a pointer to this object, so a Bridge must stay where it was built. An event
    // with a target or another name fails the test from inside the call.
    app.set_event_sink([this](std::optional<std::string> target, std::string event, Json payload) {
      EXPECT_FALSE(target);
      EXPECT_EQ(event, "spreadsheet-progress");
      events.push_back(std::move(payload));
    });
  }
};

TEST(SpreadsheetCommands, ListAndReadAnswerTheirRecords) {
  Bridge bridge;
  const auto path = (testing::sheetjs_workbooks() / "links.xlsx").string();
  EXPECT_EQ(bridge.table.find("list_spreadsheet_sheets")->runs, framework::Runs::Main);
  EXPECT_EQ(bridge.table.find("read_spreadsheet_sheet")->runs, framework::Runs::MainWithProgress);
  EXPECT_EQ(bridge.call("list_spreadsheet_sheets", {{"path", path}}),
            (Json{{"sheets", {"Links"}}, {"bytes", std::filesystem::file_size(path)}}));

  const Json sheet = bridge.call("read_spreadsheet_sheet", {{"path", path}, {"sheet", "Links"}});
  EXPECT_EQ(sheet["name"], "Links");
  // One heading and five links make six rows, which is why the closing event below says 6 of 6
  // while links is 5.
  EXPECT_EQ(testing::rows_of_answer(sheet), (testing::Rows{{"Store"}, {"link 0"}, {"link 1"}, {"link 2"}, {"link 3"}, {"link 4"}}));
  EXPECT_EQ(sheet["unmerged"], 0);
  EXPECT_EQ(sheet["links"], 5);
  EXPECT_EQ(sheet["colored"], 0);
  EXPECT_EQ(bridge.events.back(), (Json{{"stage", "done"}, {"sheet", "Links"}, {"done", 6}, {"total", 6}}));
}

TEST(SpreadsheetCommands, ProgressIsEmittedInOrder) {
  Bridge bridge;
  const auto path = (testing::sheetjs_workbooks() / "long.xlsb").string();
  bridge.call("read_spreadsheet_sheet", {{"path", path}, {"sheet", "Long"}});
  std::vector<std::string> stages;
  // Flattens each event to a line such as "converting 500/1200", so order and counts are compared
  // together.
  for (const auto& event : bridge.events) stages.push_back(event["stage"].get<std::string>() + " " +
                                                           event["done"].dump() + "/" + event["total"].dump());
  // The total stays 0 until conversion starts. Progress then comes every 500 rows, and the last
  // 200 are covered by "done".
  EXPECT_EQ(stages, (std::vector<std::string>{"opening 0/0", "parsing 0/0", "converting 0/1200", "converting 500/1200",
                                              "converting 1000/1200", "done 1200/1200"}));
}

TEST(SpreadsheetCommands, FailuresAnswerTheReadersTextAndSendNoDone) {
  Bridge bridge;
  const auto path = (testing::sheetjs_workbooks() / "table.xlsx").string();
  EXPECT_EQ(bridge.error_of("read_spreadsheet_sheet", {{"path", path}, {"sheet", "Missing"}}),
            "There is no sheet named “Missing” in this workbook.");
  // Stands before the next calls, so it looks only at the events of the failed read.
  for (const auto& event : bridge.events) EXPECT_NE(event["stage"], "done");
  EXPECT_EQ(bridge.error_of("list_spreadsheet_sheets", {{"path", "/nowhere/book.ods"}}),
            "Cannot open the file: No such file or directory");
  EXPECT_EQ(bridge.error_of("read_spreadsheet_sheet", {{"path", path}}),
            "invalid args `sheet` for command `read_spreadsheet_sheet`: command read_spreadsheet_sheet missing "
            "required key sheet");
}

TEST(SpreadsheetCommands, AWorkbookWithoutSheetsIsRefused) {
  Bridge bridge;
  const auto path = bridge.home.root() / "none.xlsx";
  // A package whose workbook lists no sheet, zipped by Python.
  const auto folder = bridge.home.root() / "pkg";
  quillmar::testing::write_file(folder / "xl/workbook.xml",
                                "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
                                "<sheets/></workbook>");
  // Changing into the folder first makes the entry names start at xl/, where a workbook part is
  // looked for.
  const std::string zip = "cd '" + folder.string() + "' && python3 -m zipfile -c '" + path.string() + "' xl";
  // Fatal, since without the archive the command would fail for another reason than the one
  // tested.
  ASSERT_EQ(std::system(zip.c_str()), 0);
  EXPECT_EQ(bridge.error_of("list_spreadsheet_sheets", {{"path", path.string()}}), "This workbook has no sheets.");
}

}  // namespace
}  // namespace quillmar::spreadsheets
