// The module's commands as the bridge calls them: argument reading, the
// answers' JSON and the progress events of index_place.
#include "track_files/commands.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <mutex>

#include "support/command_caller.h"
#include "support/environment_value.h"
#include "track_files/fixtures.h"

namespace quillmar::track_files {
namespace {

using framework::Json;

// Each test gets a fresh fixture, with the commands registered in its own table and an empty list
// of events. Commands are called by name with JSON arguments, so the tests cover the names, keys
// and answer shapes that callers depend on.
class Commands : public ::testing::Test, protected quillmar::testing::CommandHome {
 protected:
  Commands() : CommandHome("main") {
    register_commands(table);
    app.set_event_sink([this](std::optional<std::string> target, std::string event, Json payload) {
      // The lock lets the sink be called from several threads without damaging the list.
      std::lock_guard lock(mutex);
      events.push_back({target, event, payload});
    });
  }

  struct Event {
    // Empty when the event is not meant for one particular window.
    std::optional<std::string> target;
    std::string name;
    Json payload;
  };
  testing::TempTree tree;
  std::mutex mutex;
  std::vector<Event> events;
};

TEST_F(Commands, RunOnTheThreadsTheirTableSays) {
  for (const char* name : {"mounted_volumes", "volume_of", "paths_exist", "paths_mtime", "in_icloud", "open_path",
                           "read_audio", "file_icons", "type_icon", "allow_media", "index_place", "list_folders",
                           "list_folder"}) {
    // The lookup is asserted first because the next line dereferences its result; a missing
    // command then ends the test instead of crashing it.
    ASSERT_TRUE(table.find(name)) << name;
    EXPECT_EQ(table.find(name)->runs, framework::Runs::Files) << name;
  }
  for (const char* name : {"reveal_path", "drive_parents"}) {
    ASSERT_TRUE(table.find(name)) << name;
    EXPECT_EQ(table.find(name)->runs, framework::Runs::Main) << name;
  }
  // The system's own places for drives are the interface's; only a suite adds more.
  EXPECT_EQ(call("drive_parents"), Json::array());
}

TEST_F(Commands, IndexPlaceSendsProgressToEveryWindow) {
  // Progress comes after every 500 files, so 1000 files give exactly two events, with `done` at
  // 500 and then 1000. The count is a running total, not the size of the last batch.
  for (int i = 0; i < 1000; ++i) tree.file("place/t" + std::to_string(i) + ".mp3");
  const auto root = tree.path("place");
  const auto index = call("index_place", {{"path", root}});
  EXPECT_EQ(index["root"], root);
  EXPECT_EQ(index["audio"].size(), 1000u);
  ASSERT_EQ(events.size(), 2u);
  for (std::size_t i = 0; i < 2; ++i) {
    EXPECT_FALSE(events[i].target);
    EXPECT_EQ(events[i].name, "place-index-progress");
    EXPECT_EQ(events[i].payload, (Json{{"done", 500 * (i + 1)}, {"root", root}}));
  }
}

TEST_F(Commands, IndexPlaceFailsWhenThePlaceCannotBeListed) {
  EXPECT_EQ(error_of("index_place", {{"path", tree.path("missing")}}), "No such file or directory");
  EXPECT_EQ(error_of("index_place", {{"path", tree.file("file.wav")}}), "Not a directory");
  const auto locked = tree.folder("locked");
  ::chmod(locked.c_str(), 0);
  {
    // Root can list a folder whatever its mode, so the test steps down to an ordinary user when
    // run as root. The inner block ends that before the tree is cleaned up.
    testing::Unprivileged nobody;
    EXPECT_EQ(error_of("index_place", {{"path", locked}}), "Permission denied");
  }
  // None of the three failures may have sent progress, since a listener would take it for an index
  // under way.
  EXPECT_TRUE(events.empty());
}

TEST_F(Commands, ListFoldersLeavesOutFoldersThatFail) {
  const auto good = tree.folder("good");
  tree.file("good/a.wav");
  // The good folder is passed twice but appears once, because the answer is an object keyed by
  // path. The missing folder is left out without an error.
  const auto answer = call("list_folders", {{"paths", {tree.path("missing"), good, good}}});
  ASSERT_TRUE(answer.is_object());
  EXPECT_EQ(answer.size(), 1u);
  EXPECT_EQ(answer[good].size(), 1u);
  EXPECT_EQ(call("list_folders", {{"paths", Json::array()}}), Json::object());
  // Asked for a single folder, the command does report the failure, with the path in front of the
  // system's text.
  EXPECT_EQ(error_of("list_folder", {{"path", tree.path("missing")}}),
            tree.path("missing") + ": No such file or directory");
  EXPECT_EQ(call("list_folder", {{"path", good}})[0]["path"], tree.path("good/a.wav"));
}

TEST_F(Commands, PathListsAnswerInOrder) {
  const auto file = tree.file("a.wav");
  const Json paths = {file, tree.path("missing")};
  EXPECT_EQ(call("paths_exist", {{"paths", paths}}), (Json{true, false}));
  EXPECT_EQ(call("in_icloud", {{"paths", paths}}), (Json{false, false}));
  // Each answer stands at the index of its path, so a missing file holds its place with null
  // instead of shortening the list.
  const auto mtimes = call("paths_mtime", {{"paths", paths}});
  EXPECT_TRUE(mtimes[0].is_number_unsigned());
  EXPECT_TRUE(mtimes[1].is_null());
}

TEST_F(Commands, AllowMediaCountsWhatTheScopeTook) {
  // HOME names the tree, so the paths offered below lie inside the home folder.
  quillmar::testing::EnvironmentValue home{"HOME", tree.root().string()};
  const Json paths = {tree.folder("Album"), tree.file("Take.WAV"), tree.file("notes.txt"), tree.path("gone")};
  // The two taken are the folder and Take.WAV, whose upper-case extension still counts as audio.
  // The text file and the missing path are not counted. Taking a folder also permits paths beneath
  // it, even x.wav, which does not exist.
  EXPECT_EQ(call("allow_media", {{"paths", paths}}), 2);
  EXPECT_TRUE(app.media_scope().permits(tree.path("Album/x.wav")));
  EXPECT_FALSE(app.media_scope().permits(tree.path("notes.txt")));
}

TEST_F(Commands, ReadAudioAndVolumesAnswerTheirRecords) {
  const auto text = tree.file("fake.wav", "text");
  const auto audio = call("read_audio", {{"paths", {text, tree.path("missing.wav")}}});
  // The size is the 4 bytes of "text", and the duration is 0 because they are not audio. The
  // missing file leaves no entry, so the expected value is an array of one object.
  EXPECT_EQ(audio, (Json{{{"path", text}, {"size", 4}, {"duration_secs", 0}, {"cloud", false}}}));
  const auto volumes = call("mounted_volumes");
  ASSERT_FALSE(volumes.empty());
  EXPECT_EQ(volumes[0]["root"], "/");
  // A path that does not exist has no volume, and the answer is null, not an error.
  EXPECT_TRUE(call("volume_of", {{"path", tree.path("missing")}}).is_null());
  EXPECT_EQ(call("volume_of", {{"path", tree.root().string()}})["root"].is_string(), true);
}

TEST_F(Commands, OpeningMissingPathsFails) {
  EXPECT_EQ(error_of("open_path", {{"path", tree.path("missing")}}), "not found");
  EXPECT_EQ(error_of("reveal_path", {{"path", tree.path("missing")}}), "Folder not found");
}

TEST_F(Commands, ArgumentsAreReadBeforeAnythingRuns) {
  // Argument errors name the command, the key and the problem in full. The last case sends
  // `extension` where the command reads `ext`: an unknown key does not stand in for the right one,
  // which is reported as missing.
  EXPECT_EQ(error_of("reveal_path", {{"path", 5}}),
            "invalid args `path` for command `reveal_path`: invalid type: integer `5`, expected a string");
  EXPECT_EQ(error_of("paths_exist", Json::object()),
            "invalid args `paths` for command `paths_exist`: command paths_exist missing required key paths");
  EXPECT_EQ(error_of("type_icon", {{"extension", "wav"}}),
            "invalid args `ext` for command `type_icon`: command type_icon missing required key ext");
}

}  // namespace
}  // namespace quillmar::track_files
