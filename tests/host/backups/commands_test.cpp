// The backup commands as the bridge runs them: argument reading and answers.
#include <gtest/gtest.h>

#include "backups/commands.h"
#include "catalogue_fixture.h"
#include "framework/command.h"
#include "support/command_caller.h"

namespace quillmar::backups::testing {
namespace {

using framework::Json;

// Calls the backup commands by name with JSON arguments and checks the JSON they answer with.
// BackupsTest supplies the temporary home and the application, and CommandCaller the command
// table, which the constructor fills through register_commands. The order of the bases matters:
// `app` has to be constructed before CommandCaller receives it.
class CommandsTest : public BackupsTest, protected quillmar::testing::CommandCaller {
 protected:
  CommandsTest() : CommandCaller(app) { register_commands(table); }
};

TEST_F(CommandsTest, EveryCommandRunsOnTheMainThread) {
  for (const char* name : {"backup_now", "list_backups", "set_backup_folder", "clear_backup_folder", "inspect_copy",
                           "restore_backup", "export_database", "data_info", "relaunch_app", "reveal_backups"}) {
    const auto* command = table.find(name);
    // ASSERT leaves the test here, so a missing command is not dereferenced below.
    ASSERT_NE(command, nullptr) << name;
    EXPECT_EQ(command->runs, framework::Runs::Main) << name;
  }
}

TEST_F(CommandsTest, BackUpNowThenListBackups) {
  make_catalogue(live(), 8);
  const auto plain = call("backup_now", {{"reason", nullptr}});
  EXPECT_EQ(plain["mirrored"], false);
  EXPECT_TRUE(plain["mirror_error"].is_null());
  EXPECT_TRUE(plain["entry"]["intact"].get<bool>());
  // Leaving the key out has to work like the null above: a copy whose name carries no reason.
  const auto without_key = call("backup_now");
  EXPECT_EQ(without_key["entry"]["name"].get<std::string>().find("before"), std::string::npos);
  const auto with_reason = call("backup_now", {{"reason", "before-import"}});
  EXPECT_TRUE(with_reason["entry"]["name"].get<std::string>().ends_with("-before-import.db"));

  const auto list = call("list_backups");
  ASSERT_TRUE(list.is_array());
  ASSERT_GE(list.size(), 2u);  // copies in the same second share a name
  for (const auto& entry : list)
    for (const char* key : {"name", "path", "when", "size", "place", "device", "intact"})
      EXPECT_TRUE(entry.contains(key)) << key;
}

TEST_F(CommandsTest, ArgumentsAreRead) {
  EXPECT_EQ(failure_of([&] { call("inspect_copy"); }),
            "invalid args `path` for command `inspect_copy`: command inspect_copy missing required key path");
  // A reason of the wrong type is an error, unlike a null or absent one.
  EXPECT_THROW(call("backup_now", {{"reason", 5}}), framework::CommandError);
  make_catalogue(live(), 2);
  // The exported file serves as input for the next two calls. Restoring it answers with a name
  // ending in -before-restore.db, the copy made of the catalogue being replaced.
  const auto dest = home.root() / "out.db";
  EXPECT_TRUE(call("export_database", {{"dest", dest.string()}}).is_null());
  EXPECT_EQ(call("inspect_copy", {{"path", dest.string()}})["place"], "file");
  EXPECT_TRUE(call("restore_backup", {{"path", dest.string()}}).get<std::string>().ends_with("-before-restore.db"));
  EXPECT_TRUE(call("clear_backup_folder").is_null());
  EXPECT_TRUE(call("data_info").contains("launch_error"));
}

}  // namespace
}  // namespace quillmar::backups::testing
