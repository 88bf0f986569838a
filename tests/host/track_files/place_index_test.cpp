// The music-folder walk and the shallow folder listings, on real trees.
#include "track_files/place_index.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

#include "support/failure.h"
#include "track_files/fixtures.h"

namespace quillmar::track_files {
namespace {

using quillmar::testing::failure_of;
using testing::TempTree;

// The order is kept, so comparing the result checks the sorting as well as the contents.
std::vector<std::string> paths_of(const std::vector<IndexedFileOut>& files) {
  std::vector<std::string> out;
  for (const auto& file : files) out.push_back(file.path);
  return out;
}

// The empty callback means the walk reports its progress to nobody.
PlaceIndexOut walk(const TempTree& tree) { return index_tree(tree.root().string(), {}); }

// The index as the page reads index_place's answer.
framework::Json answer_of(const PlaceIndexOut& index) { return framework::Json::parse(to_json_text(index)); }

TEST(IndexTree, KindsAreDecidedByTheLastExtensionInAnyCase) {
  TempTree tree;
  const auto upper = tree.file("Song.WAV", "abc");
  const auto mixed = tree.file("SONG.Wav");
  tree.file("Song.wave");
  tree.file("notes.txt");
  tree.file("song.wav.txt");
  const auto archive = tree.file("Stems.ZIP", "12345");
  const auto rar = tree.file("old.rar");
  const auto seven = tree.file("pack.7z");

  const auto index = walk(tree);
  // Capitals sort first by byte value: the second letter 'O' (0x4F) comes before 'o' (0x6F), so
  // SONG.Wav precedes Song.WAV. Song.wave and song.wav.txt are absent because their last
  // extensions are not audio.
  EXPECT_EQ(paths_of(index.audio), (std::vector<std::string>{mixed, upper}));
  EXPECT_EQ(paths_of(index.archives), (std::vector<std::string>{archive, rar, seven}));
  ASSERT_EQ(index.audio.size(), 2u);
  const auto& song = index.audio[1];
  EXPECT_EQ(song.size, 3u);
  struct stat meta {};
  ASSERT_EQ(::stat(upper.c_str(), &meta), 0);
  // Times are whole seconds; the fraction the system keeps is dropped.
  EXPECT_EQ(song.mtime, static_cast<std::uint64_t>(meta.st_mtim.tv_sec));
  EXPECT_FALSE(song.cloud);
}

TEST(IndexTree, ProjectMarkersHoldBackAudioFoldersBesideThem) {
  TempTree tree;
  // Beside a marker: not entered, whatever the marker's place in the listing.
  const auto marker = tree.file("with/Song.als");
  tree.file("with/Audio Files/take.wav");
  tree.file("with/recorded/take.wav");
  // A marker holds back audio folders alone. Mixes is an ordinary name, so it is entered even
  // beside Song.als.
  const auto ordinary = tree.file("with/Mixes/mix.wav");
  // Beside audio only: entered.
  const auto entered = tree.file("without/Audio Files/take.wav");
  const auto also = tree.file("without/EDITS/cut.wav");
  // A project package is a marker and is never entered.
  const auto package = tree.folder("pkg/Mix.logicx");
  // This file must not turn up in the audio list, which shows that the package was recorded but
  // not opened.
  tree.file("pkg/Mix.logicx/Media/inside.wav");

  const auto index = walk(tree);
  EXPECT_EQ(index.projects, (std::vector<std::string>{package, marker}));
  EXPECT_EQ(paths_of(index.audio), (std::vector<std::string>{ordinary, entered, also}));
}

TEST(IndexTree, NeverEnteredFoldersAtAnyDepth) {
  TempTree tree;
  // The names match in any case and at any level. Backups, with its final s, is a different name,
  // and its file is the one that remains.
  tree.file("Samples/kick.wav");
  tree.file("a/b/PRESETS/p.wav");
  tree.file("a/User Library/u.wav");
  tree.file("Backup/old.wav");
  tree.file("x/Ableton Project Info/i.wav");
  const auto backups = tree.file("Backups/kept.wav");
  EXPECT_EQ(paths_of(walk(tree).audio), (std::vector<std::string>{backups}));
}

TEST(IndexTree, FoldersDownToDepthTenAreRead) {
  TempTree tree;
  std::string folder;
  // Builds "d1/d2/.../d11/". Cutting at "d11/" then leaves the tenth folder, the deepest one that
  // is read, so a file in it is found and one in d11 is not.
  for (int depth = 1; depth <= 11; ++depth) folder += "d" + std::to_string(depth) + "/";
  // depth10 holds a file (found, at depth 11 of the path) and the folder d11 (not entered).
  const std::string ten = folder.substr(0, folder.rfind("d11/"));
  const auto deepest_found = tree.file(ten + "deep.wav");
  tree.file(folder + "too-deep.wav");
  tree.file(ten + "Audio/held.wav");  // held back folders obey the depth limit too
  EXPECT_EQ(paths_of(walk(tree).audio), (std::vector<std::string>{deepest_found}));
}

TEST(IndexTree, SortsByUtf8BytesWithPrefixesFirst) {
  TempTree tree;
  // The names around "ab" differ at one byte: '-' (0x2D), '.' (0x2E), '/' (0x2F). Full paths
  // therefore sort as ab-1.wav, ab.wav, ab/x.wav, ab/x/y.wav, which sorting folder by folder would
  // not guarantee. É begins with 0xC3 and lands after all ASCII letters.
  const std::vector<std::string> names = {"ab/x.wav", "ab.wav", "ab-1.wav", "Zed.wav", "alpha.wav", "Édith.wav",
                                          "ab/x/y.wav"};
  std::vector<std::string> expected;
  for (const auto& name : names) expected.push_back(tree.file(name));
  std::sort(expected.begin(), expected.end());  // std::string compares bytes as unsigned
  EXPECT_EQ(expected.front(), tree.path("Zed.wav"));
  EXPECT_EQ(expected.back(), tree.path("Édith.wav"));
  EXPECT_EQ(paths_of(walk(tree).audio), expected);
}

TEST(IndexTree, SkipsHiddenNamesAndSymbolicLinks) {
  TempTree tree;
  const auto real = tree.file("music/a.wav");
  tree.file(".hidden/b.wav");
  tree.file(".c.wav");
  tree.file(".DS_Store");
  // If this link were followed, a.wav would be listed twice, once under each folder name.
  std::filesystem::create_directory_symlink(tree.path("music"), tree.path("linked"));
  std::filesystem::create_symlink(real, tree.path("link.wav"));
  // The link has a marker's name but leads nowhere. Judging by name alone would put it among the
  // projects.
  std::filesystem::create_symlink(tree.path("Song.als"), tree.path("dangling.als"));
  // A loop of links is never followed.
  std::filesystem::create_directory_symlink(tree.root(), tree.path("music/loop"));

  const auto index = walk(tree);
  EXPECT_EQ(paths_of(index.audio), (std::vector<std::string>{real}));
  EXPECT_TRUE(index.projects.empty());
}

TEST(IndexTree, PlaceholdersStandForTheirAudioFiles) {
  TempTree tree;
  const auto placeholder = tree.file("set/.Track.wav.icloud", "plist");
  tree.file("set/.notes.txt.icloud");
  tree.file("set/..icloud");
  struct stat meta {};
  ASSERT_EQ(::stat(placeholder.c_str(), &meta), 0);

  const auto index = walk(tree);
  // The other two placeholders add nothing: one stands for a text file and the other for no name
  // at all.
  ASSERT_EQ(index.cloud.size(), 1u);
  EXPECT_EQ(index.cloud[0].path, tree.path("set/Track.wav"));
  // The placeholder itself holds five bytes, but its size is not the song's, so zero is reported.
  // The time, by contrast, is taken from the placeholder.
  EXPECT_EQ(index.cloud[0].size, 0u);
  EXPECT_EQ(index.cloud[0].mtime, static_cast<std::uint64_t>(meta.st_mtim.tv_sec));
  EXPECT_TRUE(index.cloud[0].cloud);
  EXPECT_TRUE(index.audio.empty());
  EXPECT_EQ(answer_of(index)["cloud"][0]["cloud"], true);
}

// Optional keys are left out when they have nothing to say, instead of being sent as false or
// empty, so a reader has to test for their presence.
TEST(IndexTree, AFinishedPlainWalkHasNoOptionalKeys) {
  TempTree tree;
  tree.file("a.wav");
  const auto json = answer_of(walk(tree));
  EXPECT_EQ(json["root"], tree.root().string());
  EXPECT_FALSE(json.contains("cloud"));
  EXPECT_FALSE(json.contains("unreadable"));
  EXPECT_FALSE(json.contains("incomplete"));
  EXPECT_FALSE(json["audio"][0].contains("cloud"));
}

TEST(IndexTree, TheAnswerCarriesEveryListAndItsNumbers) {
  PlaceIndexOut index;
  index.root = "/media/ana/Music";
  // The size is the largest 64-bit value, which would lose digits if it passed through a
  // floating-point number. The quote here and the backslash in the next path must be escaped in
  // the text.
  index.audio = {{"/media/ana/Music/a \"1\".wav", 18446744073709551615u, 1700000000, false},
                 {"/media/ana/Music/b\\c.flac", 0, 0, true}};
  index.projects = {"/media/ana/Music/set/set.als"};
  index.archives = {{"/media/ana/Music/stems.zip", 12, 34, false}};
  index.cloud = {{"/media/ana/Music/later.wav", 0, 56, true}};
  index.unreadable = {"/media/ana/Music/locked", "/media/ana/Music/\u2028"};
  index.incomplete = "/media/ana/Music/deep";
  // Both sides are compared after parsing, so it does not matter how the writer spells an escape
  // such as the line separator.
  const auto expected = framework::Json::parse(R"({
    "root": "/media/ana/Music",
    "audio": [{"path": "/media/ana/Music/a \"1\".wav", "size": 18446744073709551615, "mtime": 1700000000},
              {"path": "/media/ana/Music/b\\c.flac", "size": 0, "mtime": 0, "cloud": true}],
    "projects": ["/media/ana/Music/set/set.als"],
    "archives": [{"path": "/media/ana/Music/stems.zip", "size": 12, "mtime": 34}],
    "cloud": [{"path": "/media/ana/Music/later.wav", "size": 0, "mtime": 56, "cloud": true}],
    "unreadable": ["/media/ana/Music/locked", "/media/ana/Music/\u2028"],
    "incomplete": "/media/ana/Music/deep"})");
  EXPECT_EQ(answer_of(index), expected);
  // An empty walk still answers its lists.
  EXPECT_EQ(answer_of(PlaceIndexOut{.root = "/r"}), framework::Json::parse(R"({"root":"/r","audio":[],"projects":[],"archives":[]})"));
}

// Each report is the running total at a multiple of 500. At 499 there is none, and at 1000 there
// are two, 500 and 1000.
TEST(IndexTree, ReportsProgressEveryFiveHundredAudioFiles) {
  const struct Case {
    int audio;
    std::vector<std::uint64_t> reports;
  } cases[] = {{499, {}}, {500, {500}}, {1000, {500, 1000}}};
  for (const auto& c : cases) {
    TempTree tree;
    // The files are spread over seven folders, so no single folder reaches 500 and the count has
    // to run across the whole walk.
    for (int i = 0; i < c.audio; ++i) tree.file("f" + std::to_string(i % 7) + "/t" + std::to_string(i) + ".wav");
    // None of these count.
    tree.file("pack.zip");
    tree.file("Song.als");
    tree.file(".x.wav.icloud");
    std::vector<std::uint64_t> reports;
    const auto index = index_tree(tree.root().string(), [&](std::uint64_t done) { reports.push_back(done); });
    EXPECT_EQ(index.audio.size(), static_cast<std::size_t>(c.audio));
    EXPECT_EQ(reports, c.reports) << c.audio << " files";
  }
}

TEST(IndexTree, AFolderWithoutPermissionIsListedAsUnreadable) {
  TempTree tree;
  const auto locked = tree.folder("locked");
  tree.file("locked/secret.wav");
  const auto after = tree.file("zz/after.wav");
  const auto before = tree.file("aa/before.wav");
  ::chmod(locked.c_str(), 0);

  // The tree is built and locked first, because afterwards the process may lack the right to do
  // so, and as root the locked folder could still be read.
  testing::Unprivileged nobody;
  const auto index = walk(tree);
  EXPECT_EQ(index.unreadable, (std::vector<std::string>{locked}));
  // The walk goes on past the locked folder: the files sorted before and after it are both
  // present, and the one within is not.
  EXPECT_EQ(paths_of(index.audio), (std::vector<std::string>{before, after}));
  // A folder that refuses to be read does not make the index incomplete; that is kept for a walk
  // that had to stop.
  EXPECT_FALSE(index.incomplete);
}

TEST(IndexTree, ARootThatVanishesStopsTheWalkWithWhatWasFound) {
  TempTree tree;
  const auto place = tree.folder("drive");
  // Exactly 500 files lie directly in the drive, so the report comes while the subfolder is still
  // waiting. The 501st file is in that subfolder and is not reached.
  for (int i = 0; i < 500; ++i) tree.file("drive/t" + std::to_string(i) + ".wav");
  tree.file("drive/sub/later.wav");
  const auto gone = tree.path("unplugged");

  // The drive goes away as soon as the walk reports its first 500 files.
  const auto index = index_tree(place, [&](std::uint64_t) { std::filesystem::rename(place, gone); });
  ASSERT_TRUE(index.incomplete);
  // The value is the folder at which the walk stopped, not the root that went away. What was found
  // before it is kept.
  EXPECT_EQ(*index.incomplete, place + "/sub");
  EXPECT_EQ(index.audio.size(), 500u);
  EXPECT_EQ(answer_of(index)["incomplete"], place + "/sub");
}

TEST(IndexTree, ARootThatCannotBeListedIsIncompleteAtOnce) {
  TempTree tree;
  const auto missing = tree.path("missing");
  const auto index = index_tree(missing, {});
  // There is no failure here: the answer comes back with the root itself as the stopping place.
  // The shallow listing, tested further down, fails for a missing folder instead.
  EXPECT_EQ(index.incomplete, missing);
  EXPECT_EQ(index.root, missing);
}

TEST(IndexTree, NamesThatAreNotUtf8AreLeftOut) {
  TempTree tree;
  const auto good = tree.file("good.wav");
  tree.file("bad\xff.wav");
  // 0xC3 opens a two-byte character, but '(' cannot continue it. The file's own name is fine, yet
  // it is left out because its full path would carry the broken folder name.
  tree.file("bad\xc3" "(folder/inside.wav");
  tree.file("Stems\xfe.zip");
  tree.file("proj\xff.als");
  const auto index = walk(tree);
  EXPECT_EQ(paths_of(index.audio), (std::vector<std::string>{good}));
  EXPECT_TRUE(index.archives.empty());
  EXPECT_TRUE(index.projects.empty());
  // JSON text must be valid UTF-8, so one bad name let through could spoil the whole answer.
  EXPECT_NO_THROW(answer_of(index));
}

TEST(IndexTree, HostileNamesArriveUnchanged) {
  TempTree tree;
  // Nothing may be decoded, trimmed or replaced: the percent signs stay as they are, the outer
  // spaces are kept, and control bytes such as 0x01 must be escaped in JSON and come back whole.
  const std::vector<std::string> names = {"new\nline.wav", "back\\slash.wav", "quote\"s'.mp3", "%2e%2e.wav",
                                          "-dash.flac",    "  spaced  .ogg",  "日本語.m4a",    "emoji 🎵.aif",
                                          "tab\tand\x01\x1f.wav", "line\u2028para\u2029.wav", "del\x7f.wav"};
  std::vector<std::string> expected;
  for (const auto& name : names) expected.push_back(tree.file("in/" + name));
  std::sort(expected.begin(), expected.end());
  const auto index = walk(tree);
  EXPECT_EQ(paths_of(index.audio), expected);
  const auto json = answer_of(index);
  ASSERT_EQ(json["audio"].size(), names.size());
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(json["audio"][i]["path"], expected[i]);
}

TEST(IndexTree, PipesNamedLikeAudioAreNotAudioFiles) {
  TempTree tree;
  // The name passes as audio, so the entry's type must be checked too. A reader that opened such a
  // pipe could wait for a writer that never comes.
  ASSERT_EQ(::mkfifo(tree.path("pipe.wav").c_str(), 0644), 0);
  EXPECT_TRUE(walk(tree).audio.empty());
}

TEST(IndexTree, ATrailingSlashOnTheRootGivesCleanPaths) {
  TempTree tree;
  tree.file("a.wav");
  // Joining without care would give a double slash before a.wav, and the path would not match the
  // same file named elsewhere.
  const auto index = index_tree(tree.root().string() + "/", {});
  ASSERT_EQ(index.audio.size(), 1u);
  EXPECT_EQ(index.audio[0].path, tree.path("a.wav"));
}

TEST(IndexTree, SeveralReadersGiveTheIndexOfOne) {
  TempTree tree;
  // Wide and deep, with every kind of entry and every folder rule, so the
  // readers race over many folders at once.
  for (int album = 0; album < 12; ++album) {
    const auto a = "Album " + std::to_string(album) + "/";
    for (int track = 0; track < 20; ++track) {
      const auto t = a + "Track " + std::to_string(track) + "/";
      // The size equals the track number, from 0 to 19, so details mixed up between entries would
      // show in the comparison.
      tree.file(t + "Track " + std::to_string(track) + ".wav", std::string(static_cast<std::size_t>(track), 'x'));
      tree.file(t + "Track " + std::to_string(track) + " 30s.mp3");
      tree.file(t + "Stems/kick.wav");
      tree.file(t + "Stems/bass.flac");
      tree.file(t + "stems.zip");
      tree.file(t + ".Cloud " + std::to_string(track) + ".wav.icloud");
      // Tracks 0, 3, 6 and so on have a marker, so Audio Files is held back in those and entered
      // in the others.
      if (track % 3 == 0) tree.file(t + "Track.als");
      tree.file(t + "Audio Files/take.wav");
      tree.file(t + "Samples/hit.wav");
      tree.file(t + "notes.txt");
    }
    std::string deep = a + "deep";
    // The album is depth 1 and "deep" is 2, so d7 is at depth 10 and its file is the last one
    // found. Levels d8 to d11 cross the limit.
    for (int level = 0; level < 12; ++level) {
      deep += "/d" + std::to_string(level);
      tree.file(deep + "/f.wav");
    }
    tree.folder(a + "locked " + std::to_string(album));
  }
  // Locking waits until every file exists. Each album has one such folder, which gives the twelve
  // unreadable entries expected below.
  for (int album = 0; album < 12; ++album) ::chmod(tree.path("Album " + std::to_string(album) + "/locked " + std::to_string(album)).c_str(), 0);

  testing::Unprivileged nobody;
  std::vector<std::uint64_t> one_reports;
  // One reader gives the reference that the other runs are measured against.
  const auto one = index_tree(tree.root().string(), [&](std::uint64_t done) { one_reports.push_back(done); }, 1);
  // Guards the test itself: with more than 1000 files the progress reports are sure to include 500
  // and 1000.
  ASSERT_GT(one.audio.size(), 1000u);
  ASSERT_EQ(one.unreadable.size(), 12u);
  for (const unsigned readers : {2u, 8u}) {
    std::vector<std::uint64_t> reports;
    // The callback appends to a plain vector without a lock, so the test relies on the calls
    // coming one at a time, however many readers there are.
    const auto many = index_tree(tree.root().string(), [&](std::uint64_t done) { reports.push_back(done); }, readers);
    // Comparing the whole text covers the order of every list as well as each size and time.
    EXPECT_EQ(to_json_text(many), to_json_text(one)) << readers << " readers";
    EXPECT_EQ(reports, one_reports) << readers << " readers";
  }
}

TEST(ListFolder, ReadsTheFolderAndItsDirectSubfolders) {
  TempTree tree;
  const auto top = tree.file("top.wav", "12");
  const auto child = tree.file("sub/child.MP3");
  // Two levels down is too far: the listing covers the folder and its direct subfolders, so this
  // file must not appear.
  tree.file("sub/deeper/grandchild.wav");
  tree.file("sub/notes.txt");
  tree.file("pack.zip");
  tree.file("Song.als");
  tree.file("Samples/kick.wav");  // no name rules here
  tree.file(".hidden.wav");
  tree.file("bad\xff.wav");
  tree.file(".Cloud.flac.icloud");
  std::filesystem::create_symlink(top, tree.path("link.wav"));

  const auto files = list_folder_sync(tree.root().string());
  // Subfolder files are sorted in with the folder's own by full path. The archive, the marker, the
  // hidden file, the link and the badly encoded name are left out, while the placeholder appears
  // under its target's name.
  EXPECT_EQ(paths_of(files), (std::vector<std::string>{tree.path("Cloud.flac"), tree.path("Samples/kick.wav"),
                                                       child, top}));
  EXPECT_TRUE(files[0].cloud);
  EXPECT_EQ(files.back().size, 2u);
}

TEST(ListFolder, FailsWithTheFolderAndTheSystemText) {
  TempTree tree;
  const auto missing = tree.path("missing");
  // The message is the path, a colon and the system's own error text.
  EXPECT_EQ(failure_of([&] { list_folder_sync(missing); }), missing + ": No such file or directory");
}

// The walk notes a locked folder and carries on; this listing gives up, and ok.wav is not
// returned. The message names the subfolder that failed, not the folder that was asked for.
TEST(ListFolder, AnUnreadableSubfolderFailsTheWholeListing) {
  TempTree tree;
  tree.file("ok.wav");
  const auto locked = tree.folder("locked");
  ::chmod(locked.c_str(), 0);
  testing::Unprivileged nobody;
  EXPECT_EQ(failure_of([&] { list_folder_sync(tree.root().string()); }), locked + ": Permission denied");
}

}  // namespace
}  // namespace quillmar::track_files
