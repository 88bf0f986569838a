// The preference commands and the install as the bridge calls them.
#include <gtest/gtest.h>

#include "support/command_caller.h"
#include "updates/commands.h"

namespace quillmar::updates {
namespace {

using framework::Json;
using quillmar::testing::read_file;
using quillmar::testing::write_file;

// Registers the real commands in the table, so the tests call them by name with JSON arguments.
struct UpdateCommands : quillmar::testing::CommandHome {
  UpdateCommands() { register_commands(table); }
  std::filesystem::path file() const { return home.paths().config_dir / "updates.json"; }
};

// "[]" is valid JSON but not an object, so it is read as the defaults, with auto on. The switch
// then replaces the file with all three keys, indented by two spaces and with no final newline.
TEST(UpdateCommandsTest, TheSwitchOverAnUnreadableFileAnswersAndWritesTheWholeObject) {
  UpdateCommands host;
  write_file(host.file(), "[]");
  EXPECT_EQ(host.call("update_prefs"), Json::parse(R"({"auto":true,"last_check":null,"later":null})"));
  EXPECT_EQ(host.call("set_update_auto", {{"on", false}}), Json::parse(R"({"auto":false,"last_check":null,"later":null})"));
  EXPECT_EQ(read_file(host.file()), "{\n  \"auto\": false,\n  \"last_check\": null,\n  \"later\": null\n}");
}

// Unlike set_update_auto, this command answers null, so the result is read back with update_prefs.
// The file starts without a "later" key.
TEST(UpdateCommandsTest, LaterKeepsTheOtherKeys) {
  UpdateCommands host;
  write_file(host.file(), R"({"auto":false,"last_check":1700000000})");
  EXPECT_EQ(host.call("set_update_later", {{"version", "1.4.0"}}), Json(nullptr));
  EXPECT_EQ(host.call("update_prefs"), Json::parse(R"({"auto":false,"last_check":1700000000,"later":"1.4.0"})"));
}

// The missing argument is reported before the command changes anything, so no file appears.
TEST(UpdateCommandsTest, ArgumentsAreReadAsTheBridgeReadsThem) {
  UpdateCommands host;
  EXPECT_EQ(host.error_of("set_update_auto"),
            "invalid args `on` for command `set_update_auto`: command set_update_auto missing required key on");
  EXPECT_FALSE(std::filesystem::exists(host.file()));
}

}  // namespace
}  // namespace quillmar::updates
