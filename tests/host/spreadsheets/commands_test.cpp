#include <gtest/gtest.h>
#include <glib.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "spreadsheets/commands.h"
#include "spreadsheets/pumped_work.h"
#include "spreadsheets/workbook_fixtures.h"
#include "support/temp_home.h"

namespace quillmar::spreadsheets {
namespace {

using framework::Json;

struct Bridge {
  quillmar::testing::TempHome home;
  framework::App app{home.paths()};
  framework::CommandTable table;
  std::vector<Json> events;
  std::vector<std::thread::id> event_threads;

  Bridge() {
    register_commands(table);
    app.set_event_sink([this](std::optional<std::string> target, std::string event, Json payload) {
      EXPECT_FALSE(target);
      EXPECT_EQ(event, "spreadsheet-progress");
      events.push_back(std::move(payload));
      event_threads.push_back(std::this_thread::get_id());
    });
  }

  Json run(const char* name, Json args) {
    framework::Args a(name, std::move(args), app);
    return table.find(name)->body(a);
  }

  std::string error_of(const char* name, Json args) {
    try {
      run(name, std::move(args));
    } catch (const framework::CommandError& error) {
      return error.what();
    }
    return "no error";
  }
};

TEST(SpreadsheetCommands, ListAndReadAnswerTheirRecords) {
  Bridge bridge;
  const auto path = (testing::sheetjs_workbooks() / "links.xlsx").string();
  EXPECT_EQ(bridge.table.find("list_spreadsheet_sheets")->runs, framework::Runs::Main);
  EXPECT_EQ(bridge.table.find("read_spreadsheet_sheet")->runs, framework::Runs::Main);
  EXPECT_EQ(bridge.run("list_spreadsheet_sheets", {{"path", path}}),
            (Json{{"sheets", {"Links"}}, {"bytes", std::filesystem::file_size(path)}}));

  const Json sheet = bridge.run("read_spreadsheet_sheet", {{"path", path}, {"sheet", "Links"}});
  EXPECT_EQ(sheet["name"], "Links");
  EXPECT_EQ(sheet["rows"], (Json{{"Store"}, {"link 0"}, {"link 1"}, {"link 2"}, {"link 3"}, {"link 4"}}));
  EXPECT_EQ(sheet["unmerged"], 0);
  EXPECT_EQ(sheet["links"], 5);
  EXPECT_EQ(sheet["colored"], 0);
  EXPECT_EQ(bridge.events.back(), (Json{{"stage", "done"}, {"sheet", "Links"}, {"done", 6}, {"total", 6}}));
}

TEST(SpreadsheetCommands, ProgressIsEmittedOnTheCallingThreadInOrder) {
  Bridge bridge;
  const auto path = (testing::sheetjs_workbooks() / "long.xlsb").string();
  bridge.run("read_spreadsheet_sheet", {{"path", path}, {"sheet", "Long"}});
  std::vector<std::string> stages;
  for (const auto& event : bridge.events) stages.push_back(event["stage"].get<std::string>() + " " +
                                                           event["done"].dump() + "/" + event["total"].dump());
  EXPECT_EQ(stages, (std::vector<std::string>{"opening 0/0", "parsing 0/0", "converting 0/1200", "converting 500/1200",
                                              "converting 1000/1200", "done 1200/1200"}));
  for (const auto& id : bridge.event_threads) EXPECT_EQ(id, std::this_thread::get_id());
}

TEST(SpreadsheetCommands, FailuresAnswerTheReadersTextAndSendNoDone) {
  Bridge bridge;
  const auto path = (testing::sheetjs_workbooks() / "table.xlsx").string();
  EXPECT_EQ(bridge.error_of("read_spreadsheet_sheet", {{"path", path}, {"sheet", "Missing"}}),
            "There is no sheet named “Missing” in this workbook.");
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
  const std::string zip = "cd '" + folder.string() + "' && python3 -m zipfile -c '" + path.string() + "' xl";
  ASSERT_EQ(std::system(zip.c_str()), 0);
  EXPECT_EQ(bridge.error_of("list_spreadsheet_sheets", {{"path", path.string()}}), "This workbook has no sheets.");
}

// The work can only finish if the main context keeps dispatching while it runs.
TEST(PumpedWork, KeepsTheMainContextTurningUntilTheWorkEnds) {
  std::atomic<bool> dispatched{false};
  g_idle_add(
      [](gpointer flag) -> gboolean {
        static_cast<std::atomic<bool>*>(flag)->store(true);
        return G_SOURCE_REMOVE;
      },
      &dispatched);
  std::vector<Json> delivered;
  run_pumping_main_context(
      [&](const PostEvent& post) {
        post(1);
        const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!dispatched && std::chrono::steady_clock::now() < give_up) {
          std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        post(2);
      },
      [&](const Json& payload) { delivered.push_back(payload); });
  EXPECT_TRUE(dispatched);
  EXPECT_EQ(delivered, (std::vector<Json>{1, 2}));
  EXPECT_THROW(run_pumping_main_context([](const PostEvent&) { throw CommandError("x"); }, [](const Json&) {}),
               CommandError);
}

}  // namespace
}  // namespace quillmar::spreadsheets
