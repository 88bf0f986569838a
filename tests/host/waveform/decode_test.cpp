/*
 * Decodes files that ffmpeg has just made from known signals and compares the peak and loudness
 * bytes with values worked out by hand. decoded() serves the tests that expect success and
 * failure_of() those that expect an error text. Signals whose period divides evenly into the
 * buckets allow exact comparison; lossy codecs get a tolerance. The remaining tests feed in
 * random, cut or scrambled bytes and check that decoding ends in a known error or still shows the
 * intact part.
 */
#include "waveform/decode.h"

#include <gtest/gtest.h>

#include <random>

#include "audio_files.h"
#include "support/failure.h"
#include "support/temp_home.h"

namespace quillmar::waveform {
namespace {

using testing::loudness_of;
using testing::make_audio;
using testing::peak_of;
using testing::Tone;

// An unexpected error is recorded as a failure, and silent peaks are returned so that the caller
// can go on. ADD_FAILURE is used because the ASSERT macros need a void function.
Peaks decoded(const std::filesystem::path& file) {
  try {
    return decode_peaks(file);
  } catch (const framework::CommandError& error) {
    ADD_FAILURE() << file << ": " << error.what();
    return Peaks{};
  }
}

std::string failure_of(const std::filesystem::path& file) {
  return quillmar::testing::failure_of([&] { decode_peaks(file); });
}

// Every bucket within `tolerance` of the given peak and loudness bytes.
void expect_every_bucket(const Peaks& peaks, int peak, int loudness, int tolerance) {
  for (std::size_t k = 0; k < kBucketCount; ++k) {
    // ASSERT stops at the first wrong bucket, so one bad decode does not print up to a thousand
    // failures.
    ASSERT_NEAR(peak_of(peaks, k), peak, tolerance) << "bucket " << k;
    ASSERT_NEAR(loudness_of(peaks, k), loudness, tolerance) << "bucket " << k;
  }
}

struct SignalCase {
  const char* name;
  Tone tone;
  int peak, loudness;
};

TEST(WaveformDecode, SignalLevelsBecomeBytes) {
  quillmar::testing::TempHome home;
  const SignalCase cases[] = {
      {"silence", {"0"}, 0, 0},
      {"full-scale square", {"if(lt(mod(n\\,100)\\,50)\\,1\\,-1)"}, 255, 255},
      // A period of four frames (0, 0.5, 0, -0.5): any even run of frames
      // holds the sine's exact peak 0.5 and loudness 0.5/√2.
      {"sine at 0.5", {"0.5*sin(PI/2*n)"}, 128, 90},
      // Channels are pooled, not mixed: √((0.5² + 0.25²) / 2) = 0.395.
      {"stereo", {"0.5|-0.25"}, 128, 101},
  };
  // The signals are constant or repeat within a few frames, so a tolerance of 0 holds. For the
  // stereo case 0.395 × 255 = 100.8, which rounds to 101, while the peak is that of the louder
  // channel, 0.5, giving 128.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto file = home.root() / (std::string(c.name) + ".wav");
    make_audio(file, c.tone);
    expect_every_bucket(decoded(file), c.peak, c.loudness, 0);
  }
}

TEST(WaveformDecode, FileShorterThanThousandFramesRepeatsPoints) {
  quillmar::testing::TempHome home;
  const auto file = home.root() / "short.wav";
  // 500 frames, one point each: loud first half, silent second half.
  make_audio(file, {"if(lt(n\\,250)\\,0.5\\,0)", 1, "", 500});
  const Peaks peaks = decoded(file);
  for (std::size_t k = 0; k < kBucketCount; ++k) {
    // With 500 points for 1000 buckets, bucket k shows point k / 2, so buckets 0 to 499 show the
    // loud frames 0 to 249. A point of one frame has the same peak and loudness, hence one level
    // for both.
    const int level = k < 500 ? 128 : 0;
    ASSERT_EQ(peak_of(peaks, k), level) << "bucket " << k;
    ASSERT_EQ(loudness_of(peaks, k), level) << "bucket " << k;
  }
}

TEST(WaveformDecode, WaveformFollowsTheFileOverTime) {
  quillmar::testing::TempHome home;
  const auto file = home.root() / "ramp.flac";
  // Silent for the first second, a 0.5 sine for the second.
  make_audio(file, {"if(lt(t\\,1)\\,0\\,0.5*sin(PI/2*n))", 2, "-c:a flac"});
  const Peaks peaks = decoded(file);
  // Two seconds over 1000 buckets make 2 ms each, so the sine starts at bucket 500. Buckets 490
  // and 510 lie 20 ms to either side of that border.
  EXPECT_EQ(peak_of(peaks, 10), 0);
  EXPECT_EQ(peak_of(peaks, 490), 0);
  EXPECT_EQ(peak_of(peaks, 510), 128);
  EXPECT_EQ(loudness_of(peaks, 990), 90);
}

struct CodecCase {
  const char* file;
  const char* options;
  int tolerance;  // lossy codecs wander a little around the true levels
};

TEST(WaveformDecode, EveryCodecOfTheCatalogue) {
  quillmar::testing::TempHome home;
  const CodecCase cases[] = {
      {"a.mp3", "-c:a libmp3lame -b:a 192k", 4},
      {"a.flac", "-c:a flac", 1},
      {"aac.m4a", "-c:a aac -b:a 192k", 4},
      {"alac.m4a", "-c:a alac", 1},
      {"s16.wav", "-c:a pcm_s16le", 1},
      {"s24.wav", "-c:a pcm_s24le", 1},
      {"u8.wav", "-c:a pcm_u8", 1},
      {"f32.wav", "-c:a pcm_f32le", 1},
      {"ima.wav", "-c:a adpcm_ima_wav", 3},
      {"ms.wav", "-c:a adpcm_ms", 3},
      {"a.aiff", "-c:a pcm_s16be", 1},
      {"a.ogg", "-c:a libvorbis -q:a 6", 4},
      {"stereo.mp3", "-c:a libmp3lame -b:a 256k -af 'pan=stereo|c0=c0|c1=c0'", 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    const auto file = home.root() / c.file;
    // 30 s: each bucket holds 13 periods, near enough whole ones.
    make_audio(file, {"0.5*sin(2*PI*441*t)", 30, c.options});
    // Encoder delay and padding leave the very first and last buckets quieter.
    const Peaks peaks = decoded(file);
    // At about 30 ms a bucket, this skips some 0.6 s at each end.
    for (std::size_t k = 20; k < kBucketCount - 20; ++k) {
      ASSERT_NEAR(peak_of(peaks, k), 128, c.tolerance) << "bucket " << k;
      ASSERT_NEAR(loudness_of(peaks, k), 90, c.tolerance) << "bucket " << k;
    }
  }
}

// std::mt19937 gives the same sequence for a seed on every platform, so a failing case can be
// repeated from its seed. The cast keeps the low byte of each number.
std::string random_bytes(std::size_t size, unsigned seed) {
  std::mt19937 generator(seed);
  std::string bytes(size, '\0');
  for (char& byte : bytes) byte = static_cast<char>(generator());
  return bytes;
}

TEST(WaveformDecode, BrokenFilesAnswerTheirErrors) {
  quillmar::testing::TempHome home;
  const auto mp3 = home.root() / "good.mp3";
  make_audio(mp3, {"0.5*sin(2*PI*441*t)", 4, "-c:a libmp3lame"});
  const std::string whole = quillmar::testing::read_file(mp3);
  const auto video = home.root() / "video.mp4";
  // The file is a valid MP4 with a picture stream and no sound, which sets the "no audio in the
  // file" error apart from the one for unreadable data.
  ASSERT_EQ(std::system(("ffmpeg -v error -y -f lavfi -i color=c=red:s=32x32:d=1 -c:v mpeg4 '" + video.string() +
                         "'").c_str()),
            0);

  const std::string unsupported = "unsupported: ";
  struct Broken {
    const char* name;
    std::string contents;
    std::string expected;  // the whole text, or its start when it ends in ": "
  };
  const Broken cases[] = {
      {"text.mp3", "This is not music, only a note.\n", unsupported},
      {"empty.wav", "", unsupported + "Invalid data found when processing input"},
      {"random.bin", random_bytes(100000, 1), unsupported},
      {"header-only.mp3", whole.substr(0, 200), unsupported},
      {"no-audio.mp4", quillmar::testing::read_file(video), "no audio in the file"},
      {"no-frames.wav", whole.substr(0, 0), unsupported + "Invalid data found when processing input"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto file = home.root() / c.name;
    quillmar::testing::write_file(file, c.contents);
    const std::string text = failure_of(file);
    if (c.expected.ends_with(": ")) {
      EXPECT_TRUE(text.starts_with(c.expected)) << text;
    } else {
      EXPECT_EQ(text, c.expected);
    }
  }
  // This name was never written, so the system's own error text is expected, without the
  // "unsupported: " prefix.
  EXPECT_EQ(failure_of(home.root() / "missing.mp3"), "No such file or directory");
}

TEST(WaveformDecode, RandomBytesNeverCrash) {
  quillmar::testing::TempHome home;
  // Named as each container, so the probe's hint sends them down each path.
  for (const char* name : {"r.mp3", "r.flac", "r.m4a", "r.wav", "r.aiff", "r.ogg"}) {
    for (unsigned seed = 0; seed < 4; ++seed) {
      SCOPED_TRACE(std::string(name) + " seed " + std::to_string(seed));
      const auto file = home.root() / name;
      // The shift doubles the size with each seed: 20000, 40000, 80000 and 160000 bytes.
      quillmar::testing::write_file(file, random_bytes(20000 << seed, seed));
      const std::string text = failure_of(file);
      // Random bytes can happen to look like frames of some format, so a decode that succeeds is
      // accepted along with the two errors.
      EXPECT_TRUE(text.starts_with("unsupported: ") || text == "no sound in the file" || text == quillmar::testing::kNoFailure) << text;
    }
  }
}

TEST(WaveformDecode, DamagedMp3StillShowsWhatDecodes) {
  quillmar::testing::TempHome home;
  const auto mp3 = home.root() / "good.mp3";
  make_audio(mp3, {"0.5*sin(2*PI*441*t)", 30, "-c:a libmp3lame -b:a 192k"});
  const std::string whole = quillmar::testing::read_file(mp3);
  std::string scrambled = whole;
  // As many bytes go in as come out, so everything after the damage keeps its offset and the
  // decoder can pick up the frames there again.
  scrambled.replace(whole.size() / 3, 4000, random_bytes(4000, 2));

  const std::pair<const char*, std::string> cases[] = {
      {"whole.mp3", whole}, {"truncated.mp3", whole.substr(0, whole.size() / 2)}, {"scrambled.mp3", scrambled}};
  for (const auto& [name, contents] : cases) {
    SCOPED_TRACE(name);
    const auto file = home.root() / name;
    quillmar::testing::write_file(file, contents);
    const Peaks peaks = decoded(file);
    // Bucket 100 lies a tenth of the way in, ahead of both the scrambled stretch, which starts at
    // a third, and the cut at half, so it has to show the sine's full peak in all three files.
    EXPECT_NEAR(peak_of(peaks, 100), 128, 4);
  }
}

}  // namespace
}  // namespace quillmar::waveform
