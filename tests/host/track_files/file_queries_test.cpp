// Presence, cloud state, modification times and the open/reveal decision.
#include "track_files/file_queries.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <utime.h>

#include "support/failure.h"
#include "track_files/fixtures.h"

namespace quillmar::track_files {
namespace {

using quillmar::testing::failure_of;
using testing::TempTree;

TEST(PathsExist, FollowsLinksAndKeepsTheOrder) {
  TempTree tree;
  const auto file = tree.file("a.wav");
  const auto folder = tree.folder("dir");
  // The link itself is there but its target is not, so it counts as missing; the later link to
  // a.wav counts as present.
  std::filesystem::create_symlink(tree.path("gone.wav"), tree.path("dangling.wav"));
  std::filesystem::create_symlink(file, tree.path("good-link.wav"));
  EXPECT_EQ(paths_exist({file, tree.path("missing"), folder, tree.path("dangling.wav"), tree.path("good-link.wav")}),
            (std::vector<bool>{true, false, true, false, true}));
  EXPECT_TRUE(paths_exist({}).empty());
}

// The placeholder for Song.wav is a hidden file beside it, named with a leading dot and a trailing
// .icloud: .Song.wav.icloud. Anything present under the real name, file or folder, makes the
// answer false. A trailing slash does not hide the name, and the root folder, which has none,
// answers false.
TEST(InIcloud, OnlyAMissingFileWithItsPlaceholderCounts) {
  TempTree tree;
  tree.file("set/.Song.wav.icloud");
  const auto downloaded = tree.file("set/Here.wav");
  tree.file("set/.Here.wav.icloud");  // a stale placeholder beside a real file does not count
  const auto folder = tree.folder("set/Folder");
  tree.file("set/.Folder.icloud");
  EXPECT_EQ(in_icloud({tree.path("set/Song.wav"), downloaded, folder, tree.path("set/Other.wav"),
                       tree.path("set/Song.wav/"), "/"}),
            (std::vector<bool>{true, false, false, false, true, false}));
  EXPECT_TRUE(in_icloud({}).empty());
}

// Times are whole seconds since 1970. The old file is set one day before that, to -86400, which an
// unsigned answer cannot hold, so it comes back empty just as folders and missing paths do.
TEST(PathsMtime, RegularFilesFrom1970Only) {
  TempTree tree;
  const auto recent = tree.file("recent.wav");
  const auto old = tree.file("old.wav");
  struct utimbuf times {};
  times.actime = times.modtime = 1'600'000'000;
  ASSERT_EQ(::utime(recent.c_str(), &times), 0);
  times.actime = times.modtime = -86400;  // 31 December 1969
  ASSERT_EQ(::utime(old.c_str(), &times), 0);
  const auto mtimes = paths_mtime({recent, old, tree.folder("dir"), tree.path("missing")});
  ASSERT_EQ(mtimes.size(), 4u);
  EXPECT_EQ(mtimes[0], 1'600'000'000u);
  EXPECT_FALSE(mtimes[1]);
  EXPECT_FALSE(mtimes[2]);
  EXPECT_FALSE(mtimes[3]);
  EXPECT_TRUE(paths_mtime({}).empty());
}

TEST(OpenPath, ProgramsAreShownNeverRun) {
  TempTree tree;
  // The length keeps the seven header bytes exact, and the split after \x7f stops the E of ELF
  // from being read as a hex digit.
  const std::string elf = std::string("\x7f" "ELF\x02\x01\x01", 7) + std::string(64, '\0');
  // The mode is set after writing because a newly created file takes its permissions from the
  // umask.
  const auto with_mode = [&](const std::string& name, const std::string& contents, mode_t mode) {
    const auto path = tree.file(name, contents);
    ::chmod(path.c_str(), mode);
    return path;
  };
  // Execute bits alone do not decide: audio with mode 0777 opens, while an ELF file with mode 0644
  // is only revealed. In mode 0610 the execute bit belongs to the group and not the owner. Desktop
  // entries are revealed in either letter case and with or without execute bits. A missing path
  // has no action at all.
  const struct {
    std::string path;
    std::optional<OpenAction> action;
  } cases[] = {
      {with_mode("Song.wav", "RIFF....WAVE", 0644), OpenAction::Open},
      // Every file of an exFAT or NTFS drive carries execute bits.
      {with_mode("drive/Song.wav", "RIFF....WAVE", 0777), OpenAction::Open},
      {with_mode("drive/Set.als", std::string(32, '\0'), 0777), OpenAction::Open},
      {tree.folder("Project"), OpenAction::Open},
      {with_mode("run.sh", "#!/bin/sh\necho hi\n", 0755), OpenAction::Reveal},
      {with_mode("tool", elf, 0610), OpenAction::Reveal},
      {with_mode("tool-without-bits", elf, 0644), OpenAction::Reveal},
      {with_mode("Setup.exe", "MZ" + std::string(62, '\0'), 0644), OpenAction::Reveal},
      {with_mode("App.Desktop", "[Desktop Entry]\nExec=sh\n", 0644), OpenAction::Reveal},
      {with_mode("app.desktop", "[Desktop Entry]\nExec=sh\n", 0755), OpenAction::Reveal},
      {tree.path("missing"), std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(open_action(c.path), c.action) << c.path;
}

// The missing path that gives open_action no result comes out of these calls as an error, and each
// call has its own wording.
TEST(OpenPath, MissingPathsStartNothing) {
  TempTree tree;
  EXPECT_EQ(failure_of([&] { open_path_sync(tree.path("missing")); }), "not found");
  EXPECT_EQ(failure_of([&] { reveal_path_sync(tree.path("missing")); }), "Folder not found");
}

}  // namespace
}  // namespace quillmar::track_files
