// Lengths of real audio files made here with ffmpeg and sox, checked against
// ffprobe's, and of broken and hostile files.
#include "track_files/audio_files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>
#include <fstream>
#include <random>

#include "track_files/fixtures.h"

namespace quillmar::track_files {
namespace {

using testing::output_of;
using testing::quoted;
using testing::run;
using testing::TempTree;

// Makes a 440 Hz tone and returns its path. ffmpeg picks the container from the extension in
// `name` unless `codec` carries its own -f, and -y lets a test reuse a name in the shared tree. A
// failed command is recorded with EXPECT because ASSERT cannot be used in a function that returns
// a value, so the caller still gets the path.
std::string ffmpeg_sine(const TempTree& tree, const std::string& name, double seconds, const std::string& codec) {
  const auto path = tree.path(name);
  const std::string command = "ffmpeg -nostdin -loglevel error -y -f lavfi -i sine=frequency=440:duration=" +
                              std::to_string(seconds) + " -ar 44100 " + codec + " " + quoted(path);
  EXPECT_TRUE(run(command)) << command;
  return path;
}

// Sample-exact lengths: `samples` frames at 8 kHz.
std::string sox_tone(const TempTree& tree, const std::string& name, long samples) {
  const auto path = tree.path(name);
  // The s after the number makes sox count samples instead of seconds: 20000 samples at 8000 per
  // second last exactly 2.5 s.
  const std::string command = "sox -r 8000 -c 1 -n -b 16 " + quoted(path) + " synth " + std::to_string(samples) +
                              "s sine 440 vol 0.5";
  EXPECT_TRUE(run(command)) << command;
  return path;
}

// ffprobe's container length, in whole milliseconds, rounded as read_audio rounds.
std::uint64_t ffprobe_secs(const std::string& path) {
  const auto text = output_of("ffprobe -v error -show_entries format=duration -of default=nw=1:nk=1 " + quoted(path));
  // The fraction of a millisecond is cut before rounding to seconds. A length of 2.4996 s becomes
  // 2499 ms and then 2 s, where rounding to the nearest millisecond first would give 2500 ms and 3
  // s. If ffprobe prints nothing, std::stod throws and the test fails.
  const auto millis = static_cast<std::uint64_t>(std::floor(std::stod(text) * 1000.0));
  return rounded_secs(millis);
}

// Gives the length of a single file, or 999999 when there is no record or no duration. That number
// is far above every length expected here, so a missing answer cannot pass as a real one.
std::uint64_t secs_of(const std::string& path) {
  const auto files = read_audio({path});
  EXPECT_EQ(files.size(), 1u) << path;
  return files.empty() || !files[0].duration_secs ? 999999 : *files[0].duration_secs;
}

TEST(RoundedSecs, HalfUpFromMilliseconds) {
  const std::pair<std::uint64_t, std::uint64_t> cases[] = {
      {0, 0}, {499, 0}, {500, 1}, {2499, 2}, {2500, 3}, {169499, 169}, {169500, 170}};
  for (const auto& [millis, secs] : cases) EXPECT_EQ(rounded_secs(millis), secs) << millis;
}

// The tests of this fixture share one tree, made before the first of them and deleted after the
// last. Files stay from one test to the next, so a new test needs names of its own or must be
// content to overwrite.
class AudioFiles : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { tree_ = new TempTree; }
  static void TearDownTestSuite() {
    delete tree_;
    tree_ = nullptr;
  }
  static TempTree* tree_;
};
TempTree* AudioFiles::tree_ = nullptr;

// Each length is checked twice: against ffprobe and against the length asked of ffmpeg, so a
// mistake shared by both readers still shows. The requested lengths stay at least 0.1 s away from
// a half second, so a little encoder padding does not change the rounded result. The file written
// with -write_xing 0 lacks the header frame that states an MP3's length.
TEST_F(AudioFiles, EveryLinkedFormatMatchesFfprobe) {
  const struct {
    const char* name;
    double seconds;
    const char* codec;
  } cases[] = {
      {"short.mp3", 3.2, "-c:a libmp3lame"},
      {"long.mp3", 61.7, "-c:a libmp3lame -b:a 128k"},
      {"no-info-frame.mp3", 12.3, "-c:a libmp3lame -write_xing 0"},
      {"tone.wav", 3.2, "-c:a pcm_s16le"},
      {"tone.aiff", 7.7, "-c:a pcm_s16be"},
      {"tone.aif", 4.1, "-c:a pcm_s24be -f aiff"},
      {"tone.flac", 61.7, "-c:a flac"},
      {"aac.m4a", 9.8, "-c:a aac"},
      {"alac.m4a", 5.4, "-c:a alac"},
      {"tone.ogg", 33.3, "-c:a libvorbis"},
  };
  for (const auto& c : cases) {
    const auto path = ffmpeg_sine(*tree_, c.name, c.seconds, c.codec);
    EXPECT_EQ(secs_of(path), ffprobe_secs(path)) << c.name;
    EXPECT_EQ(secs_of(path), static_cast<std::uint64_t>(std::lround(c.seconds))) << c.name;
  }
}

TEST_F(AudioFiles, SoxFilesRoundAtTheHalfSecond) {
  // Sample counts put files just below and exactly on the half second: 1355992 / 8000 is 169.499
  // and rounds down, 1356000 / 8000 is 169.5 and rounds up. The formats are uncompressed or
  // lossless, so no encoder padding shifts the edge.
  const struct {
    const char* name;
    long samples;
    std::uint64_t secs;
  } cases[] = {
      {"169.499.wav", 1355992, 169},  // 2 min 49.499 s
      {"169.5.wav", 1356000, 170},    // 2 min 49.5 s
      {"2.499.aif", 19992, 2},
      {"2.5.aif", 20000, 3},
      {"0.499.flac", 3992, 0},
  };
  for (const auto& c : cases) {
    const auto path = sox_tone(*tree_, c.name, c.samples);
    EXPECT_EQ(secs_of(path), c.secs) << c.name;
    EXPECT_EQ(ffprobe_secs(path), c.secs) << c.name;
  }
}

TEST_F(AudioFiles, ReportsSizePathAndCloudAsGiven) {
  const auto path = ffmpeg_sine(*tree_, "given.wav", 1.0, "-c:a pcm_s16le");
  // The doubled slash and the dot name the same file in another spelling. The answer must repeat
  // this spelling unchanged, so callers can match records to the paths they sent.
  const auto odd_spelling = tree_->root().string() + "//./given.wav";
  struct stat meta {};
  ASSERT_EQ(::stat(path.c_str(), &meta), 0);
  // The missing file gets no record at all, so three paths give two records, still in the order
  // asked. Callers cannot pair answers with requests by index.
  const auto files = read_audio({odd_spelling, tree_->path("missing.wav"), path});
  ASSERT_EQ(files.size(), 2u);
  EXPECT_EQ(files[0].path, odd_spelling);
  EXPECT_EQ(files[0].size, static_cast<std::uint64_t>(meta.st_size));
  EXPECT_EQ(files[0].duration_secs, 1u);
  EXPECT_FALSE(files[0].cloud);
  EXPECT_EQ(files[1].path, path);
  const auto json = to_json(files[0]);
  EXPECT_EQ(json["cloud"], false);  // always written
  EXPECT_TRUE(read_audio({}).empty());
}

TEST_F(AudioFiles, BrokenAndHostileFilesAnswerZero) {
  TempTree& tree = *tree_;
  const auto text = tree.file("text.wav", "this is not audio at all\n");
  // A real five-second file for the playlists below to point at. A reader that followed them would
  // answer 5 instead of 0.
  const auto reference = ffmpeg_sine(tree, "target.wav", 5.0, "-c:a pcm_s16le");
  // The fixed seed gives the same noise on every run, so a failure can be repeated.
  std::mt19937 random(7);
  std::string noise(64 * 1024, '\0');
  for (char& c : noise) c = static_cast<char>(random());

  const std::string hostile[] = {
      text,
      tree.file("empty.mp3"),
      tree.file("noise.flac", noise),
      tree.file("noise.m4a", noise),
      // Playlists and concatenation scripts that would make a reader open other inputs.
      tree.file("playlist.m4a", "#EXTM3U\n#EXT-X-TARGETDURATION:5\n#EXTINF:5.0,\nfile://" + reference +
                                     "\n#EXT-X-ENDLIST\n"),
      tree.file("concat.wav", "ffconcat version 1.0\nfile '" + reference + "'\n"),
      tree.file("image.ogg", "\x89PNG\r\n\x1a\n" + noise),
      tree.folder("folder.wav"),
  };
  // Content that cannot be read as audio still gets a record, with a duration of zero and not an
  // empty one. The same holds for a folder with an audio extension.
  for (const auto& path : hostile) {
    const auto files = read_audio({path});
    ASSERT_EQ(files.size(), 1u) << path;
    EXPECT_EQ(files[0].duration_secs, 0u) << path;
    EXPECT_FALSE(files[0].cloud);
  }
  struct stat meta {};
  ASSERT_EQ(::stat(text.c_str(), &meta), 0);
  EXPECT_EQ(read_audio({text})[0].size, static_cast<std::uint64_t>(meta.st_size));
}

// After the cut to 3000 bytes a file may still state its full length or may have lost that
// information, so only the upper bound of 20 s is checked. An empty duration counts as 999 and
// fails.
TEST_F(AudioFiles, TruncatedFilesNeverClaimMoreThanTheirHeader) {
  TempTree& tree = *tree_;
  for (const char* name : {"cut.wav", "cut.flac", "cut.mp3", "cut.m4a", "cut.ogg"}) {
    // The m4a and ogg files name their codec; for the rest ffmpeg uses its default for the
    // extension.
    const std::string codec = std::string(name).ends_with(".m4a")   ? "-c:a aac"
                              : std::string(name).ends_with(".ogg") ? "-c:a libvorbis"
                                                                    : "";
    const auto path = ffmpeg_sine(tree, name, 20.0, codec);
    std::filesystem::resize_file(path, 3000);
    const auto files = read_audio({path});
    ASSERT_EQ(files.size(), 1u) << name;
    EXPECT_LE(files[0].duration_secs.value_or(999), 20u) << name;
  }
}

TEST_F(AudioFiles, PipesAreNotOpened) {
  const auto pipe = tree_->path("pipe.wav");
  // Opening a pipe for reading waits until something opens it for writing, and nothing here does.
  // The reader therefore has to learn the file type before opening.
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
  const auto files = read_audio({pipe});  // would block forever if opened
  ASSERT_EQ(files.size(), 1u);
  EXPECT_EQ(files[0].duration_secs, 0u);
}

}  // namespace
}  // namespace quillmar::track_files
