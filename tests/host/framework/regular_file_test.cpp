#include "framework/regular_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "support/failure.h"
#include "support/temp_home.h"

namespace quillmar::framework {
namespace {

using testing::failure_of;
using testing::kNoFailure;
using testing::TempHome;

struct PathCase {
  const char* name;
  const char* expected;
};

// Each kind of path a page could name; none may block or be read as a file
// unless it is one.
TEST(RegularFile, AcceptsOnlyRegularFilesAndNeverWaits) {
  TempHome home;
  const auto root = home.root();
  testing::write_file(root / "notes.csv", "a,b\n");
  std::filesystem::create_symlink(root / "notes.csv", root / "link.csv");
  ASSERT_EQ(::mkfifo((root / "pipe.csv").c_str(), 0600), 0);
  std::filesystem::create_symlink("/dev/zero", root / "zero.csv");
  std::filesystem::create_directory(root / "folder.csv");

  const PathCase cases[] = {
      {"notes.csv", kNoFailure},
      {"link.csv", kNoFailure},
      {"pipe.csv", kNotAFile},
      {"zero.csv", kNotAFile},
      {"folder.csv", kNotAFile},
      {"missing.csv", "Cannot open: No such file or directory"},
  };
  for (const auto& path_case : cases) {
    EXPECT_EQ(failure_of([&] { RegularFile file(root / path_case.name, "Cannot open: "); }), path_case.expected)
        << path_case.name;
  }
}

TEST(RegularFile, KnowsItsSizeAndNamesItselfForReopening) {
  TempHome home;
  testing::write_file(home.root() / "tone.wav", std::string(1234, 'x'));
  RegularFile file(home.root() / "tone.wav");
  EXPECT_EQ(file.size(), 1234u);
  EXPECT_EQ(std::filesystem::file_size(file.reopen_path()), 1234u);

  const int fd = file.release();
  EXPECT_EQ(file.fd(), -1);
  EXPECT_EQ(::close(fd), 0);  // the caller owns it now, and it is still open
}

}  // namespace
}  // namespace quillmar::framework
