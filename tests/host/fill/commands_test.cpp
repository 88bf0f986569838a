// The fill commands as the bridge calls them: their table entries, their
// arguments and how a failed paste reaches the caller.
#include "fill/commands.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "support/temp_home.h"

namespace quillmar::fill {
namespace {

using framework::Json;
using framework::Runs;

class FillCommands : public ::testing::Test {
 protected:
  FillCommands() { register_commands(table_); }

  // Runs a command as the bridge does; answers its result, or its error text.
  Json call(const std::string& name, Json args = Json::object(), std::optional<std::string> window = "side") {
    const auto* command = table_.find(name);
    if (!command) throw std::runtime_error("no command " + name);
    framework::Args arguments(name, std::move(args), app_, std::move(window));
    try {
      return command->body(arguments);
    } catch (const framework::CommandError& error) {
      return Json{{"error", error.what()}};
    }
  }

  framework::CommandTable table_;
  quillmar::testing::TempHome home_;
  framework::App app_{home_.paths()};
};

TEST_F(FillCommands, AreRegisteredWhereTheyRun) {
  const std::pair<const char*, Runs> expected[] = {
      {"fill_status", Runs::Main}, {"fill_request_permission", Runs::Main},
      {"fill_watch", Runs::Main},  {"fill_target", Runs::Main},
      {"fill_paste", Runs::Async}, {"fill_return", Runs::Main},
  };
  for (const auto& [name, runs] : expected) {
    SCOPED_TRACE(name);
    const auto* command = table_.find(name);
    ASSERT_NE(command, nullptr);
    EXPECT_EQ(command->runs, runs);
  }
}

TEST_F(FillCommands, AnswerTheirShapes) {
  auto status = call("fill_status");
  ASSERT_TRUE(status.is_object());
  EXPECT_TRUE(status["trusted"].is_boolean());
  EXPECT_TRUE(status["supported"].is_boolean());
  EXPECT_EQ(call("fill_request_permission"), status["trusted"]);
  EXPECT_EQ(call("fill_watch", {{"on", false}}), Json(nullptr));
  EXPECT_EQ(call("fill_target"), Json(nullptr));
  EXPECT_EQ(call("fill_return"), Json(nullptr));
}

TEST_F(FillCommands, AFailedPasteAnswersItsCodeAsTheError) {
  // On the suite's own display nothing has been chosen to paste into.
  EXPECT_EQ(call("fill_paste", {{"text", "Hello"}}), (Json{{"error", "no-target"}}));
}

TEST_F(FillCommands, RefuseArgumentsTheyCannotRead) {
  EXPECT_EQ(
      call("fill_watch"),
      (Json{{"error", "invalid args `on` for command `fill_watch`: command fill_watch missing required key on"}}));
  EXPECT_EQ(
      call("fill_paste", {{"text", 5}}),
      (Json{{"error", "invalid args `text` for command `fill_paste`: invalid type: integer `5`, expected a string"}}));
  EXPECT_EQ(call("fill_return", Json::object(), std::nullopt),
            (Json{{"error", "current webview is not a WebviewWindow"}}));
}

}  // namespace
}  // namespace quillmar::fill
