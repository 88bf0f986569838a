/*
 * Fills temporary folders with files of chosen sizes and times, runs trim on them and compares the
 * names that are left. Only the sizes of .bin files count towards the limit, the oldest of them go
 * first, and refs stay even when the file they name is gone.
 */
#include "waveform/trim.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <set>

#include "support/temp_home.h"

namespace quillmar::waveform {
namespace {

namespace fs = std::filesystem;

struct File {
  std::string name;
  std::size_t size;
  // Files that give no time all share this one, which leaves the order of removal to their paths.
  time_t modified = 1;
  std::string contents = "";  // when empty, `size` bytes of filler
};

struct TrimCase {
  const char* name;
  std::vector<File> files;
  std::uint64_t limit;
  // When empty, trim gets an empty path and no file is exempt.
  std::string keep;
  std::set<std::string> left;
};

std::set<std::string> names_in(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
  return names;
}

TEST(WaveformTrim, RemovesLeastRecentlyUsedPeaksFilesDownToTheLimit) {
  const TrimCase cases[] = {
      {"within the limit nothing goes", {{"a.bin", 10}, {"b.bin", 10}}, 20, "", {"a.bin", "b.bin"}},
      {"oldest first until within",
       {{"a.bin", 10, 3}, {"b.bin", 10, 1}, {"c.bin", 10, 2}},
       15,
       "",
       {"a.bin"}},
      {"equal times by path", {{"b.bin", 10}, {"a.bin", 10}, {"c.bin", 10}}, 20, "", {"b.bin", "c.bin"}},
      {"the kept file stays even alone above the limit",
       {{"new.bin", 100, 1}, {"old.bin", 10, 2}},
       50,
       "new.bin",
       {"new.bin"}},
      {"only lower-case .bin files count and go",
       {{"a.bin", 10}, {"x.ref", 1000}, {"a.bin.1-1.tmp", 1000}, {"z.BIN", 1000}, {".bin", 1000}},
       15,
       "",
       {"a.bin", "x.ref", "a.bin.1-1.tmp", "z.BIN", ".bin"}},
      {"a ref file stays when the peaks file it names goes",
       {{"a.bin", 10, 1}, {"b.bin", 10, 2}, {"ra.ref", 0, 1, "a.bin"}, {"rb.ref", 0, 1, "b.bin\n"}},
       10,
       "",
       {"b.bin", "ra.ref", "rb.ref"}},
  };
  // In the second case 30 bytes face a limit of 15: b.bin goes at time 1, leaving 20, then c.bin
  // at time 2, leaving 10. A file named just .bin has no extension by the rules of
  // std::filesystem, so its 1000 bytes do not count.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    quillmar::testing::TempHome home;
    const fs::path folder = home.root() / "peaks";
    for (const File& file : c.files) {
      const fs::path path = folder / file.name;
      quillmar::testing::write_file(path, file.contents.empty() ? std::string(file.size, 'x') : file.contents);
      // Set after the write, which would otherwise leave the current time on the file.
      const timespec times[2] = {{file.modified, 0}, {file.modified, 0}};
      ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
    }
    trim(folder, c.limit, c.keep.empty() ? fs::path() : folder / c.keep);
    EXPECT_EQ(names_in(folder), c.left);
  }
}

TEST(WaveformTrim, RefsStayHoweverManyOfTheirPeaksFilesGo) {
  quillmar::testing::TempHome home;
  const fs::path folder = home.root() / "peaks";
  for (int i = 1; i <= 40; ++i) {
    // Starting at 101 keeps all the numbers three digits long, so the names sort in the same order
    // as the times.
    const std::string kept = "k" + std::to_string(100 + i) + ".bin";
    quillmar::testing::write_file(folder / kept, std::string(10, 'x'));
    const timespec times[2] = {{i, 0}, {i, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, (folder / kept).c_str(), times, 0), 0);
    quillmar::testing::write_file(folder / ("r" + std::to_string(i) + ".ref"), kept);
  }
  const auto count = [&](const char* extension) {
    int n = 0;
    for (const auto& name : names_in(folder)) n += fs::path(name).extension() == extension;
    return n;
  };

  // The 40 files hold 400 bytes, so removing one reaches the limit of 390 exactly, and a total
  // equal to the limit is within it.
  trim(folder, 390, {});
  EXPECT_EQ(count(".bin"), 39);
  EXPECT_EQ(count(".ref"), 40);

  trim(folder, 0, {});
  EXPECT_EQ(count(".bin"), 0);
  EXPECT_EQ(count(".ref"), 40);
}

TEST(WaveformTrim, MissingFolderIsNoFailure) {
  quillmar::testing::TempHome home;
  // Trimming must not create the folder either, which the next line checks.
  trim(home.root() / "nowhere", 0, {});
  EXPECT_FALSE(fs::exists(home.root() / "nowhere"));
}

}  // namespace
}  // namespace quillmar::waveform
