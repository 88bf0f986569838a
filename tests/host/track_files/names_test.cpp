// Name rules shared by the walk, the listings and the media scope.
#include "track_files/names.h"

#include <gtest/gtest.h>

namespace quillmar::track_files {
namespace {

// The text after the last dot decides, in any case, and it must match whole: "wave" is not "wav".
// There must also be a name before the dot, so ".wav" is Other. A broken byte matters just when it
// falls within the extension.
TEST(Names, KindOfFile) {
  const struct {
    const char* name;
    FileKind kind;
  } cases[] = {
      {"Song.wav", FileKind::Audio},        {"Song.WAV", FileKind::Audio},     {"a.b.Mp3", FileKind::Audio},
      {"x.aif", FileKind::Audio},           {"x.AIFF", FileKind::Audio},       {"x.m4a", FileKind::Audio},
      {"x.ogg", FileKind::Audio},           {"x.flac", FileKind::Audio},       {"Song.wave", FileKind::Other},
      {"wav", FileKind::Other},             {".wav", FileKind::Other},         {"Song.", FileKind::Other},
      {"Stems.zip", FileKind::Archive},     {"x.RAR", FileKind::Archive},      {"x.7z", FileKind::Archive},
      {"Set.als", FileKind::ProjectMarker}, {"Mix.logicx", FileKind::ProjectMarker},
      {"p.dawproject", FileKind::ProjectMarker}, {"p.BWPROJECT", FileKind::ProjectMarker},
      {"bad\xff.wav", FileKind::Audio},  // only the extension is read
      {"x.w\xffv", FileKind::Other},
  };
  for (const auto& c : cases) EXPECT_EQ(kind_of(c.name), c.kind) << c.name;
}

// The whole name is compared, ignoring case, so "Backup" is kept out while "Backups" is entered. A
// name that is not valid UTF-8 matches no rule and is entered like an ordinary folder.
TEST(Names, FolderRules) {
  const struct {
    const char* name;
    FolderRule rule;
  } cases[] = {
      {"Samples", FolderRule::NeverEnter},          {"PRESETS", FolderRule::NeverEnter},
      {"user library", FolderRule::NeverEnter},     {"Backup", FolderRule::NeverEnter},
      {"Ableton Project Info", FolderRule::NeverEnter}, {"Backups", FolderRule::Enter},
      {"Audio", FolderRule::EnterWithoutMarker},    {"Audio Files", FolderRule::EnterWithoutMarker},
      {"FREEZE FILES", FolderRule::EnterWithoutMarker}, {"Consolidated Files", FolderRule::EnterWithoutMarker},
      {"Imported", FolderRule::EnterWithoutMarker}, {"Mixes", FolderRule::Enter},
      {"SAMPLES\xff", FolderRule::Enter},
  };
  for (const auto& c : cases) EXPECT_EQ(folder_rule(c.name), c.rule) << c.name;
}

TEST(Names, UnicodeLowerCasing) {
  EXPECT_EQ(lower_case("ÉDITS"), "édits");
  EXPECT_EQ(lower_case("Song.WAV"), "song.wav");
  // Malformed UTF-8 gives an empty string, not a partly lowered one, so it cannot equal a rule's
  // name.
  EXPECT_EQ(lower_case("bad\xff"), "");
}

// The leading dot and the ".icloud" ending are taken off, and the rest must be an audio file's
// name: "..wav.icloud" leaves ".wav", which has no stem. The ending is matched with its case.
TEST(Names, PlaceholderTargets) {
  const struct {
    const char* name;
    const char* target;  // null: not a placeholder of an audio file
  } cases[] = {
      {".Track.wav.icloud", "Track.wav"}, {".a b.FLAC.icloud", "a b.FLAC"}, {"..wav.icloud", nullptr},
      {".notes.txt.icloud", nullptr},     {".icloud", nullptr},             {"Track.wav.icloud", nullptr},
      {"..icloud", nullptr},              {".x.wav.iCloud", nullptr},       {".b\xff.wav.icloud", nullptr},
  };
  for (const auto& c : cases) {
    const auto target = placeholder_target_name(c.name);
    if (c.target) {
      // An empty optional is unequal to any string, so a missing target fails here without being
      // read.
      EXPECT_EQ(target, std::string(c.target)) << c.name;
    } else {
      EXPECT_FALSE(target) << c.name;
    }
  }
}

// Joining adds a slash just where one is lacking. A trailing slash is skipped when taking the last
// name, and the root has none.
TEST(Names, PathPieces) {
  EXPECT_EQ(joined("/a", "b"), "/a/b");
  EXPECT_EQ(joined("/a/", "b"), "/a/b");
  EXPECT_EQ(joined("/", "b"), "/b");
  EXPECT_EQ(file_name_of("/a/b.wav"), "b.wav");
  EXPECT_EQ(file_name_of("/a/b/"), "b");
  EXPECT_EQ(file_name_of("/"), "");
}

}  // namespace
}  // namespace quillmar::track_files
