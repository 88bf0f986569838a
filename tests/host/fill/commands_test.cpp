// The fill commands as the bridge calls them: their table entries, their
// arguments and how a failed paste reaches the caller.
#include "fill/commands.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "support/command_caller.h"
#include "support/failure.h"

namespace quillmar::fill {
namespace {

using framework::Json;
using framework::Runs;
using quillmar::testing::failure_of;

// Requests come from the side window, where Fill runs.
class FillCommands : public ::testing::Test, protected quillmar::testing::CommandHome {
 protected:
  FillCommands() : CommandHome("side") { register_commands(table); }
};

TEST_F(FillCommands, AreRegisteredWhereTheyRun) {
  const std::pair<const char*, Runs> expected[] = {
      {"fill_status", Runs::Main}, {"fill_request_permission", Runs::Main},
      {"fill_watch", Runs::Main},  {"fill_target", Runs::Main},
      {"fill_paste", Runs::Async}, {"fill_return", Runs::Main},
  };
  for (const auto& [name, runs] : expected) {
    SCOPED_TRACE(name);
    const auto* command = table.find(name);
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
  EXPECT_EQ(error_of("fill_paste", {{"text", "Hello"}}), "no-target");
}

TEST_F(FillCommands, RefuseArgumentsTheyCannotRead) {
  EXPECT_EQ(error_of("fill_watch"),
            "invalid args `on` for command `fill_watch`: command fill_watch missing required key on");
  EXPECT_EQ(error_of("fill_paste", {{"text", 5}}),
            "invalid args `text` for command `fill_paste`: invalid type: integer `5`, expected a string");
  EXPECT_EQ(failure_of([&] { call_from(std::nullopt, "fill_return"); }), "current webview is not a WebviewWindow");
}

}  // namespace
}  // namespace quillmar::fill
