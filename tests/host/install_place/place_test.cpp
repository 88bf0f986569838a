// Where the program runs from, the three-part version rule, and the move
// into an install folder on temporary folders.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "framework/release_version.h"
#include "install_place/bundle.h"
#include "install_place/move.h"
#include "support/failure.h"
#include "support/temp_home.h"

namespace quillmar::install_place {
namespace {

namespace fs = std::filesystem;
using quillmar::testing::failure_of;
using quillmar::testing::read_file;
using quillmar::testing::write_file;

struct PlaceCase {
  const char* bundle;
  Place expected;
};

TEST(InstallPlace, ByWholePathComponents) {
  const InstallFolders folders{"/opt", "/home/ann/.local/opt"};
  const PlaceCase cases[] = {
      {"/opt/quillmar", Place::Applications},
      {"/opt/quillmar/", Place::Applications},
      {"/home/ann/.local/opt/quillmar", Place::Applications},
      {"/home/ann/.local/opt/quillmar/../quillmar", Place::Applications},
      {"/home/ann/.local/optx/quillmar", Place::Elsewhere},
      {"/home/ann/.local/opt/quillmar-1.3.3", Place::Elsewhere},
      {"/opt/quillmarx", Place::Elsewhere},
      {"/optional/quillmar", Place::Elsewhere},
      {"/opt", Place::Elsewhere},
      {"/home/ann/Downloads/quillmar", Place::Elsewhere},
      {"/home/bob/.local/opt/quillmar", Place::Elsewhere},
  };
  for (const auto& c : cases) EXPECT_EQ(place_of(c.bundle, folders), c.expected) << c.bundle;
}

TEST(InstallPlace, OnlyAFolderWithAVersionFileIsABundle) {
  quillmar::testing::TempHome home;
  const fs::path build = home.root() / "build";
  write_file(build / "quillmar", "");
  EXPECT_FALSE(bundle_of(build / "quillmar"));
  write_file(build / "VERSION", "1.3.3\n");
  EXPECT_EQ(bundle_of(build / "quillmar"), build);
  EXPECT_FALSE(bundle_of(""));
}

struct VersionCase {
  const char* text;
  std::optional<framework::ReleaseVersion> expected;
};

TEST(ReleaseVersion, ExactlyThreeDecimalParts) {
  const VersionCase cases[] = {
      {"1.4.0", framework::ReleaseVersion{1, 4, 0}},
      {"  1.3.3\n", framework::ReleaseVersion{1, 3, 3}},
      {"+1.+2.+3", framework::ReleaseVersion{1, 2, 3}},
      {"18446744073709551615.0.0", framework::ReleaseVersion{18446744073709551615ull, 0, 0}},
      {"18446744073709551616.0.0", std::nullopt},
      {"1.4", std::nullopt},
      {"1.4.0.1", std::nullopt},
      {"1..0", std::nullopt},
      {"1.4.0-beta", std::nullopt},
      {"v1.4.0", std::nullopt},
      {"1.4.+", std::nullopt},
      {"1.4.-1", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(framework::read_release_version(c.text), c.expected) << c.text;
  EXPECT_TRUE(framework::is_newer_release("1.10.0", "1.9.9"));
  EXPECT_FALSE(framework::is_newer_release("1.3.3", "1.3.3"));
  EXPECT_FALSE(framework::is_newer_release("1.4", "1.3.3"));
}

class MoveTest : public ::testing::Test {
 protected:
  MoveTest() {
    write_file(running / "quillmar", "#!/bin/sh\necho running\n");
    write_file(running / "VERSION", "1.3.3\n");
    write_file(running / "lib" / "data.txt", "data");
  }
  void install_copy(const fs::path& folder, const std::string& version) {
    write_file(folder / "quillmar" / "quillmar", "#!/bin/sh\necho installed\n");
    write_file(folder / "quillmar" / "VERSION", version + "\n");
  }

  quillmar::testing::TempHome home;
  fs::path running = home.root() / "Downloads" / "quillmar-1.3.3";
  InstallFolders folders{home.root() / "opt", home.root() / ".local" / "opt"};
};

TEST_F(MoveTest, TheAnswerNamesThePlaceAndTheInstalledVersion) {
  EXPECT_EQ(install_place_answer(std::nullopt, "1.3.3", folders).dump(),
            R"({"installed_version":null,"place":"applications","should_move":false,"version":"1.3.3"})");
  install_copy(folders.user, "1.4.0");
  EXPECT_EQ(install_place_answer(running, "1.3.3", folders).dump(),
            R"({"installed_version":"1.4.0","place":"elsewhere","should_move":true,"version":"1.3.3"})");
  EXPECT_EQ(install_place_answer(folders.user / "quillmar", "1.3.3", folders).dump(),
            R"({"installed_version":null,"place":"applications","should_move":false,"version":"1.3.3"})");
}

TEST_F(MoveTest, IntoTheSystemFolderWhenItIsWritable) {
  fs::create_directories(folders.system);
  EXPECT_EQ(move_into_install_folder(running, "1.3.3", folders), folders.system / "quillmar" / "quillmar");
  EXPECT_EQ(read_file(folders.system / "quillmar" / "lib" / "data.txt"), "data");
  EXPECT_FALSE(fs::exists(folders.system / ".quillmar-write-test"));
  EXPECT_TRUE(fs::exists(running / "quillmar"));
}

TEST_F(MoveTest, ElseIntoTheUserFolderMadeForIt) {
  // No system folder to write in: the probe fails.
  EXPECT_EQ(move_into_install_folder(running, "1.3.3", folders), folders.user / "quillmar" / "quillmar");
  EXPECT_EQ(read_file(folders.user / "quillmar" / "VERSION"), "1.3.3\n");
}

TEST_F(MoveTest, ANewerInstalledCopyIsOpenedAndNothingCopied) {
  install_copy(folders.user, "1.4.0");
  EXPECT_EQ(move_into_install_folder(running, "1.3.3", folders), folders.user / "quillmar" / "quillmar");
  EXPECT_EQ(read_file(folders.user / "quillmar" / "VERSION"), "1.4.0\n");
  EXPECT_FALSE(fs::exists(folders.user / "quillmar" / "lib"));
}

TEST_F(MoveTest, AnInstalledCopyWithoutAThreePartVersionIsReplaced) {
  for (const char* version : {"1.4", "1.3.2", "garbage"}) {
    SCOPED_TRACE(version);
    install_copy(folders.user, version);
    EXPECT_EQ(move_into_install_folder(running, "1.3.3", folders), folders.user / "quillmar" / "quillmar");
    EXPECT_EQ(read_file(folders.user / "quillmar" / "VERSION"), "1.3.3\n");
    EXPECT_FALSE(fs::exists(folders.user / ".quillmar-old"));
  }
}

TEST_F(MoveTest, AFailedCopyPutsTheOlderCopyBack) {
  install_copy(folders.user, "1.2.0");
  // A pipe cannot be copied, so the copy fails part way.
  ASSERT_EQ(::mkfifo((running / "lib" / "pipe").c_str(), 0644), 0);
  EXPECT_EQ(failure_of([&] { move_into_install_folder(running, "1.3.3", folders); }),
            "Couldn’t copy quillmar into " + folders.user.string() + ".");
  EXPECT_EQ(read_file(folders.user / "quillmar" / "VERSION"), "1.2.0\n");
  EXPECT_FALSE(fs::exists(folders.user / ".quillmar-old"));
  EXPECT_TRUE(fs::exists(running / "quillmar"));
}

TEST_F(MoveTest, FailuresBeforeAnyCopy) {
  EXPECT_EQ(failure_of([&] { move_into_install_folder(std::nullopt, "1.3.3", folders); }),
            "Couldn’t find where quillmar is running from.");
  write_file(home.root() / "blocked", "a file where the folder should go");
  const InstallFolders blocked{home.root() / "missing", home.root() / "blocked" / "opt"};
  EXPECT_TRUE(failure_of([&] { move_into_install_folder(running, "1.3.3", blocked); })
                  .starts_with("Couldn’t open " + blocked.user.string() + ": "));
}

TEST_F(MoveTest, TheMovedProgramStartsDetachedWithItsPathAsItsOnlyArgument) {
  // A path with quotes and a dollar sign: it is passed, never spliced.
  const fs::path folder = home.root() / "it's $HOME";
  const fs::path program = folder / "quillmar";
  write_file(program, "#!/bin/sh\necho \"started $0\" > \"$(dirname \"$0\")/started\"\n");
  fs::permissions(program, fs::perms(0755));
  start_moved_copy(program);
  for (int i = 0; i < 100 && !fs::exists(folder / "started"); ++i) ::usleep(50'000);
  EXPECT_EQ(read_file(folder / "started"), "started " + program.string() + "\n");
}

}  // namespace
}  // namespace quillmar::install_place
