/*
 * Checks peaks_cached through the files it leaves: a .bin file with the peaks, named by
 * content_key, and a .ref file, named by path_key, that holds the name of the .bin. Most tests
 * call answer() once to fill the folder, change the audio, the cached files or their times, and
 * call it again to see where the peaks came from. Modification times matter twice: the audio's is
 * part of the content key, and that of a .bin file tells how recently it was used.
 */
#include "waveform/peaks_cached.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <set>
#include <thread>

#include "audio_files.h"
#include "support/failure.h"
#include "support/temp_home.h"
#include "waveform/keys.h"

namespace quillmar::waveform {
namespace {

namespace fs = std::filesystem;
using quillmar::testing::read_file;
using quillmar::testing::write_file;

// Writing a file sets its time to now, so this has to come after the write whose time it replaces.
void set_modified(const fs::path& path, timespec when) {
  const timespec times[2] = {when, when};
  ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0) << path;
}

// Returning a value rules out ASSERT_EQ, which needs a void function. After a failed stat the
// caller gets the zero time of the cleared struct.
timespec modified(const fs::path& path) {
  struct stat info {};
  EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
  return info.st_mtim;
}

// The order is whatever the directory gives, so callers take at(0) only where a single match is
// expected; at() throws when there is none.
std::vector<fs::path> files_in(const fs::path& folder, const std::string& extension) {
  std::vector<fs::path> found;
  for (const auto& entry : fs::directory_iterator(folder)) {
    if (entry.path().extension() == extension) found.push_back(entry.path());
  }
  return found;
}

// A whole peaks file is the four bytes QMW1 followed by two bytes for each of the 1000 buckets,
// 2004 bytes in all.
std::string peaks_file(const Peaks& peaks) {
  return "QMW1" + std::string(peaks.begin(), peaks.end());
}

// Gives peaks that the test's sine would not decode to, so that an answer equal to them must have
// come from the cache.
Peaks filled(std::uint8_t byte) {
  Peaks peaks;
  peaks.fill(byte);
  return peaks;
}

class WaveformCache : public ::testing::Test {
 protected:
  void SetUp() override {
    // A sine of four-frame periods: every bucket is exactly peak 128, loudness 90.
    testing::make_audio(audio, {"0.5*sin(PI/2*n)"});
    for (std::size_t k = 0; k < kBucketCount; ++k) {
      // 0.5 × 255 = 127.5 rounds up to 128, and the sine's loudness of 0.5/√2 gives 90.2, which
      // rounds to 90.
      sine[2 * k] = 128;
      sine[2 * k + 1] = 90;
    }
  }

  Peaks answer(std::uint64_t limit = kCacheLimit) { return peaks_cached(folder, limit, audio); }

  std::string failure() {
    return quillmar::testing::failure_of([&] { peaks_cached(folder, kCacheLimit, audio); });
  }

  quillmar::testing::TempHome home;
  fs::path folder = home.root() / "data" / "peaks";
  fs::path audio = home.root() / "music" / "tone.wav";
  Peaks sine{};
};

TEST_F(WaveformCache, FirstRequestWritesPeaksFileAndRefUnderTheirKeys) {
  EXPECT_TRUE(answer() == sine);
  struct stat info {};
  ASSERT_EQ(::stat(audio.c_str(), &info), 0);
  // The key takes the time as one number of nanoseconds, so 5 s and 7 ns become 5000000007.
  const auto nanoseconds = static_cast<std::uint64_t>(info.st_mtim.tv_sec) * 1'000'000'000u + info.st_mtim.tv_nsec;
  const std::string kept = content_key(audio.string(), info.st_size, nanoseconds) + ".bin";
  EXPECT_TRUE(read_file(folder / kept) == peaks_file(sine));
  EXPECT_EQ(read_file(folder / (path_key(audio.string()) + ".ref")), kept);
  EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 2);
}

// What a crash while writing leaves is under the one temporary name of its
// peaks file or ref, and the next write of that file takes it away.
TEST_F(WaveformCache, AWriteTakesAwayWhatACrashLeftUnderItsTemporaryName) {
  struct stat info {};
  ASSERT_EQ(::stat(audio.c_str(), &info), 0);
  const auto nanoseconds = static_cast<std::uint64_t>(info.st_mtim.tv_sec) * 1'000'000'000u + info.st_mtim.tv_nsec;
  const std::string kept = content_key(audio.string(), info.st_size, nanoseconds) + ".bin";
  const std::string ref = path_key(audio.string()) + ".ref";
  write_file(folder / (kept + ".tmp"), "QMW1 half");
  write_file(folder / (ref + ".tmp"), "k");

  EXPECT_TRUE(answer() == sine);
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
  EXPECT_EQ(names, (std::set<std::string>{kept, ref}));
}

TEST_F(WaveformCache, HitReadsThePeaksFileAndDecodesNothing) {
  answer();
  const auto kept = files_in(folder, ".bin").at(0);
  write_file(kept, peaks_file(filled(7)));
  // An old time makes the touch by the hit below visible.
  set_modified(kept, {1000, 0});
  // Same size and modification time but no longer audio: only the cache can answer.
  const timespec saved = modified(audio);
  write_file(audio, std::string(fs::file_size(audio), 'x'));
  set_modified(audio, saved);

  // Two seconds of slack, since file times can be coarser than the system clock and lag a little
  // behind it.
  const auto before = std::chrono::system_clock::now() - std::chrono::seconds(2);
  EXPECT_TRUE(answer() == filled(7));
  EXPECT_GT(modified(kept).tv_sec, std::chrono::system_clock::to_time_t(before)) << "the hit touches its file";
}

TEST_F(WaveformCache, ResavedFileDecodesAgainUnderANewKey) {
  answer();
  const auto first = files_in(folder, ".bin").at(0);
  testing::make_audio(audio, {"0"});
  // The new tone has the same length and format, so the size may not change. Moving the time on by
  // ten seconds makes the content key differ however quickly the test runs.
  set_modified(audio, {modified(audio).tv_sec + 10, 0});

  EXPECT_TRUE(answer() == Peaks{});
  const auto kept = files_in(folder, ".bin");
  EXPECT_EQ(kept.size(), 2u) << "the old peaks file ages out later";
  const std::string ref = read_file(files_in(folder, ".ref").at(0));
  EXPECT_NE(ref, first.filename().string());
  EXPECT_TRUE(read_file(folder / ref) == peaks_file(Peaks{}));
}

TEST_F(WaveformCache, MissingFileAnswersItsLastPeaksThroughItsRef) {
  answer();
  // Without the audio there is no size or time to build a content key from. The ref is keyed by
  // the path alone, so it still leads to the peaks file.
  fs::rename(audio, audio.string() + ".moved");
  EXPECT_TRUE(answer() == sine);

  // Now the ref names a file that is gone, and the error for the missing audio comes through.
  fs::remove(files_in(folder, ".bin").at(0));
  EXPECT_EQ(failure(), "No such file or directory");
}

TEST_F(WaveformCache, DamagedPeaksFilesAreDecodedAgainAndReplaced) {
  answer();
  const auto kept = files_in(folder, ".bin").at(0);
  const std::string good = peaks_file(sine);
  // A wrong marker, one byte short of 2004, one byte too many, and an empty file.
  for (const std::string& damaged : {"QMW2" + good.substr(4), good.substr(0, 2003), good + "x", std::string()}) {
    SCOPED_TRACE(damaged.size());
    write_file(kept, damaged);
    EXPECT_TRUE(answer() == sine);
    EXPECT_TRUE(read_file(kept) == good);
  }
}

TEST_F(WaveformCache, CacheThatCannotBeWrittenStillAnswers) {
  write_file(home.root() / "blocked", "a file where the folder would go");
  // The parent of this folder is a regular file, so the folder cannot be created.
  folder = home.root() / "blocked" / "peaks";
  EXPECT_TRUE(answer() == sine);
}

TEST_F(WaveformCache, ConcurrentRequestsForOneFileLeaveOneWholePeaksFile) {
  constexpr int kRequests = 8;
  std::vector<Peaks> answers(kRequests);
  std::vector<std::thread> threads;
  for (int i = 0; i < kRequests; ++i) {
    // The vector already has its full size, so each thread writes its own element and nothing
    // reallocates. The index is captured by value because the loop goes on changing it.
    threads.emplace_back([&, i] { answers[i] = answer(); });
  }
  for (auto& thread : threads) thread.join();
  for (const Peaks& peaks : answers) EXPECT_TRUE(peaks == sine);

  std::set<std::string> extensions;
  for (const auto& entry : fs::directory_iterator(folder)) extensions.insert(entry.path().extension().string());
  EXPECT_EQ(extensions, (std::set<std::string>{".bin", ".ref"})) << "no temporary file is left";
  EXPECT_EQ(files_in(folder, ".bin").size(), 1u);
  EXPECT_TRUE(read_file(files_in(folder, ".bin").at(0)) == peaks_file(sine));
}

TEST_F(WaveformCache, FullCacheLosesItsLeastRecentlyUsedAndKeepsTheNewFile) {
  const std::string other = peaks_file(filled(1));
  for (const auto& [name, when] :
       {std::pair{"old.bin", 100}, std::pair{"older.bin", 50}, std::pair{"recent.bin", 300}}) {
    write_file(folder / name, other);
    set_modified(folder / name, {when, 0});
  }
  // The limit has room for three peaks files and the new one makes four, so one has to go:
  // older.bin, whose time of 50 is the lowest.
  answer(3 * other.size());

  std::set<std::string> left;
  for (const auto& kept : files_in(folder, ".bin")) left.insert(kept.filename().string());
  EXPECT_EQ(left.size(), 3u);
  EXPECT_FALSE(left.count("older.bin"));
  EXPECT_TRUE(left.count("old.bin") && left.count("recent.bin"));
  EXPECT_TRUE(answer(0) == sine) << "the new file was kept and answers from the cache";
}

}  // namespace
}  // namespace quillmar::waveform
