// Where the program runs from, the three-part version rule, and the move
// into an install folder on temporary folders, with the desktop entry and
// icons it writes.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "framework/release_version.h"
#include "install_place/bundle.h"
#include "install_place/desktop_entry.h"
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

// Comparing plain text prefixes would wrongly accept "/opt/quillmarx". The bundle must be the
// folder "quillmar" directly inside an install folder, after a trailing slash or a ".." step has
// been resolved.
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
  // The program file alone does not make a bundle; adding VERSION beside it changes the answer.
  EXPECT_FALSE(bundle_of(build / "quillmar"));
  write_file(build / "VERSION", "1.3.3\n");
  EXPECT_EQ(bundle_of(build / "quillmar"), build);
  EXPECT_FALSE(bundle_of(""));
}

struct VersionCase {
  const char* text;
  std::optional<framework::ReleaseVersion> expected;
};

// Space around the text and a plus before a part are accepted, but each part needs at least one
// digit. 18446744073709551615 is the largest 64-bit value; one more is refused, not wrapped to 0.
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
  // Parts compare as numbers: 10 is above 9, though "1.10.0" sorts before "1.9.9" as text.
  EXPECT_TRUE(framework::is_newer_release("1.10.0", "1.9.9"));
  EXPECT_FALSE(framework::is_newer_release("1.3.3", "1.3.3"));
  // A version that cannot be read is never newer, even where its first two parts are higher.
  EXPECT_FALSE(framework::is_newer_release("1.4", "1.3.3"));
}

constexpr const char* kTemplate = "[Desktop Entry]\nType=Application\nName=quillmar\nExec=@EXEC@\n";

// Gives each test a complete running copy, version 1.3.3, in a Downloads folder. Neither install
// folder exists yet, so a test creates the ones it needs.
class MoveTest : public ::testing::Test {
 protected:
  MoveTest() {
    write_file(running / "quillmar", "#!/bin/sh\necho running\n");
    write_file(running / "VERSION", "1.3.3\n");
    write_file(running / "quillmar.svg", "<svg/>");
    write_file(running / "quillmar-48.png", "png 48");
    write_file(running / "app.quillmar.desktop.in", kTemplate);
  }
  // Puts a smaller copy in place, without icons or template, whose program text differs from the
  // running one's. A test can tell from the files which copy it is looking at.
  void install_copy(const fs::path& folder, const std::string& version) {
    write_file(folder / "quillmar" / "quillmar", "#!/bin/sh\necho installed\n");
    write_file(folder / "quillmar" / "VERSION", version + "\n");
  }

  // Must stay the first member: the two below build their paths from it, and members are
  // initialised in the order they are declared.
  quillmar::testing::TempHome home;
  fs::path running = home.root() / "Downloads" / "quillmar-1.3.3";
  InstallFolders folders{home.root() / "opt", home.root() / ".local" / "opt"};
};

TEST_F(MoveTest, TheAnswerNamesThePlaceAndTheInstalledVersion) {
  // With no bundle known there is nothing to move, so the place is given as "applications" and no
  // move is offered.
  EXPECT_EQ(install_place_answer(std::nullopt, "1.3.3", folders).dump(),
            R"({"installed_version":null,"place":"applications","should_move":false,"version":"1.3.3"})");
  install_copy(folders.user, "1.4.0");
  // Even when the installed copy is newer than the running one, should_move stays true: the move
  // then leads to opening that copy.
  EXPECT_EQ(install_place_answer(running, "1.3.3", folders).dump(),
            R"({"installed_version":"1.4.0","place":"elsewhere","should_move":true,"version":"1.3.3"})");
  // Run from the install folder itself, the answer leaves installed_version null, although the
  // VERSION file there says 1.4.0.
  EXPECT_EQ(install_place_answer(folders.user / "quillmar", "1.3.3", folders).dump(),
            R"({"installed_version":null,"place":"applications","should_move":false,"version":"1.3.3"})");
}

TEST_F(MoveTest, IntoTheSystemFolderWhenItIsWritable) {
  // Creating this folder is what makes the system place win; the fixture leaves it missing.
  fs::create_directories(folders.system);
  EXPECT_EQ(move_into_install_folder(running, "1.3.3", folders), folders.system / "quillmar" / "quillmar");
  EXPECT_EQ(read_file(folders.system / "quillmar" / "quillmar-48.png"), "png 48");
  // The file used to probe for write access must not stay behind in a shared folder.
  EXPECT_FALSE(fs::exists(folders.system / ".quillmar-write-test"));
  // The move is a copy: the folder it came from keeps its program.
  EXPECT_TRUE(fs::exists(running / "quillmar"));
}

TEST_F(MoveTest, ElseIntoTheUserFolderMadeForIt) {
  // No system folder to write in: the probe fails.
  EXPECT_EQ(move_into_install_folder(running, "1.3.3", folders), folders.user / "quillmar" / "quillmar");
  EXPECT_EQ(read_file(folders.user / "quillmar" / "VERSION"), "1.3.3\n");
}

TEST_F(MoveTest, ANewerInstalledCopyIsOpenedAndNothingCopied) {
  // 1.4.0 is above 1.3.3, so the path of the installed program comes back untouched. The running
  // copy has an SVG icon and this one has none, so an icon appearing here would reveal a copy.
  install_copy(folders.user, "1.4.0");
  EXPECT_EQ(move_into_install_folder(running, "1.3.3", folders), folders.user / "quillmar" / "quillmar");
  EXPECT_EQ(read_file(folders.user / "quillmar" / "VERSION"), "1.4.0\n");
  EXPECT_FALSE(fs::exists(folders.user / "quillmar" / "quillmar.svg"));
}

TEST_F(MoveTest, OnlyTheProgramsOwnFilesMoveAndTheFolderAroundThemStays) {
  // Unpacked straight into Downloads, beside the user's other files.
  const fs::path downloads = home.root() / "Downloads";
  // The PNG and the template are left out on purpose: the move has to succeed without them.
  for (const auto& name : {"quillmar", "VERSION", "quillmar.svg"}) fs::copy_file(running / name, downloads / name);
  write_file(downloads / "holiday.jpg", "photo");
  write_file(downloads / "album" / "track.wav", "audio");
  EXPECT_EQ(move_into_install_folder(downloads, "1.3.3", folders), folders.user / "quillmar" / "quillmar");
  std::vector<std::string> moved;
  for (const auto& entry : fs::directory_iterator(folders.user / "quillmar")) moved.push_back(entry.path().filename());
  // Directory iteration has no fixed order, so the names are sorted before they are compared.
  std::sort(moved.begin(), moved.end());
  EXPECT_EQ(moved, (std::vector<std::string>{"VERSION", "quillmar", "quillmar.svg"}));
  EXPECT_EQ(read_file(downloads / "holiday.jpg"), "photo");
  EXPECT_EQ(read_file(downloads / "album" / "track.wav"), "audio");
  EXPECT_TRUE(fs::exists(downloads / "quillmar"));
}

// These two files are required, while icons and the template may be absent. A failed copy must
// also leave no half-filled folder, which would otherwise be taken for an installed program.
TEST_F(MoveTest, AMissingProgramOrVersionIsAFailedCopy) {
  for (const auto& name : {"quillmar", "VERSION"}) {
    SCOPED_TRACE(name);
    const fs::path broken = home.root() / ("without-" + std::string(name));
    // Without the recursive option this copies only the files directly in the folder, which is
    // enough for a flat bundle.
    fs::copy(running, broken);
    fs::remove(broken / name);
    EXPECT_EQ(failure_of([&] { move_into_install_folder(broken, "1.3.3", folders); }),
              "Couldn’t copy quillmar into " + folders.user.string() + ".");
    EXPECT_FALSE(fs::exists(folders.user / "quillmar"));
  }
}

TEST_F(MoveTest, TheMoveWritesTheDesktopEntryAndIconsForTheInstalledCopy) {
  const fs::path data_home = home.root() / ".local" / "share";
  move_into_install_folder(running, "1.3.3", folders);
  const fs::path entry = data_home / "applications" / "app.quillmar.desktop";
  // The placeholder gives way to the full path of the installed program, in double quotes, not the
  // path the move started from.
  EXPECT_EQ(read_file(entry), "[Desktop Entry]\nType=Application\nName=quillmar\nExec=\"" +
                                  (folders.user / "quillmar" / "quillmar").string() + "\"\n");
  EXPECT_EQ(read_file(data_home / "icons/hicolor/scalable/apps/app.quillmar.svg"), "<svg/>");
  EXPECT_EQ(read_file(data_home / "icons/hicolor/48x48/apps/app.quillmar.png"), "png 48");
  // The running copy has no PNG of that size: none is written.
  EXPECT_FALSE(fs::exists(data_home / "icons/hicolor/128x128/apps"));
}

TEST_F(MoveTest, AnInstalledCopyWithoutAThreePartVersionIsReplaced) {
  // "1.4" looks newer than 1.3.3, but with two parts it cannot be read and so does not protect the
  // copy. "1.3.2" is readable and older.
  for (const char* version : {"1.4", "1.3.2", "garbage"}) {
    SCOPED_TRACE(version);
    // Writes the version again over the 1.3.3 that the previous round installed.
    install_copy(folders.user, version);
    EXPECT_EQ(move_into_install_folder(running, "1.3.3", folders), folders.user / "quillmar" / "quillmar");
    EXPECT_EQ(read_file(folders.user / "quillmar" / "VERSION"), "1.3.3\n");
    // The replaced copy is set aside under this name during the move and must be gone once the new
    // one is in place.
    EXPECT_FALSE(fs::exists(folders.user / ".quillmar-old"));
  }
}

TEST_F(MoveTest, AFailedCopyPutsTheOlderCopyBack) {
  // An older version, so the move goes ahead and replaces it instead of opening it.
  install_copy(folders.user, "1.2.0");
  // A pipe in place of one of the program's files: the copy fails part way.
  fs::remove(running / "quillmar-48.png");
  ASSERT_EQ(::mkfifo((running / "quillmar-48.png").c_str(), 0644), 0);
  EXPECT_EQ(failure_of([&] { move_into_install_folder(running, "1.3.3", folders); }),
            "Couldn’t copy quillmar into " + folders.user.string() + ".");
  // The old version is back under its usual name and the set-aside folder is gone, so the user
  // still has a program to start.
  EXPECT_EQ(read_file(folders.user / "quillmar" / "VERSION"), "1.2.0\n");
  EXPECT_FALSE(fs::exists(folders.user / ".quillmar-old"));
  EXPECT_TRUE(fs::exists(running / "quillmar"));
}

TEST_F(MoveTest, FailuresBeforeAnyCopy) {
  EXPECT_EQ(failure_of([&] { move_into_install_folder(std::nullopt, "1.3.3", folders); }),
            "Couldn’t find where quillmar is running from.");
  write_file(home.root() / "blocked", "a file where the folder should go");
  // The parent of the user folder is a regular file, so the folder cannot be made even when
  // missing parents are created.
  const InstallFolders blocked{home.root() / "missing", home.root() / "blocked" / "opt"};
  // The text after the colon is the reason for the failure; only the part before it is pinned.
  EXPECT_TRUE(failure_of([&] { move_into_install_folder(running, "1.3.3", blocked); })
                  .starts_with("Couldn’t open " + blocked.user.string() + ": "));
}

TEST_F(MoveTest, TheMovedProgramStartsDetachedWithItsPathAndTheArgumentsAsTheyWere) {
  // Quotes and dollar signs in the path and the arguments: passed, never spliced.
  const fs::path folder = home.root() / "it's $HOME";
  const fs::path program = folder / "quillmar";
  // The script records its own path and each argument, with a bar after each, so an argument split
  // or expanded by a shell would show up in the file.
  write_file(program, "#!/bin/sh\nprintf '%s|' \"$0\" \"$@\" > \"$(dirname \"$0\")/started\"\n");
  fs::permissions(program, fs::perms(0755));
  start_moved_copy(program, {"--serve", "--port", "41234", "a \"b\" $c"});
  // The program runs detached, so there is no exit to wait for. Polling gives it up to 100 times
  // 50 ms, five seconds.
  for (int i = 0; i < 100 && !fs::exists(folder / "started"); ++i) ::usleep(50'000);
  // The shell creates the file before printf writes to it, so its existence is not enough; this
  // waits for the contents.
  for (int i = 0; i < 100 && read_file(folder / "started").empty(); ++i) ::usleep(50'000);
  EXPECT_EQ(read_file(folder / "started"), program.string() + "|--serve|--port|41234|a \"b\" $c|");
}

struct ExecCase {
  const char* path;
  const char* exec;
};

// Two layers of escaping apply. Quoting the argument puts a backslash before a quote, backtick,
// dollar sign or backslash, then the entry's string rule doubles every backslash. So $ becomes \\$
// and one backslash becomes four. A percent sign is doubled, since Exec reads a single one as a
// field code.
TEST(DesktopEntry, TheProgramsPathIsOneQuotedExecArgument) {
  const ExecCase cases[] = {
      {"/opt/quillmar/quillmar", R"("/opt/quillmar/quillmar")"},
      {"/home/ann/my apps/quillmar", R"("/home/ann/my apps/quillmar")"},
      {"/home/a\"b/quillmar", R"("/home/a\\"b/quillmar")"},
      {"/home/$USER`x`/quillmar", R"("/home/\\$USER\\`x\\`/quillmar")"},
      {"/home/back\\slash/quillmar", R"("/home/back\\\\slash/quillmar")"},
      {"/home/100%/quillmar", R"("/home/100%%/quillmar")"},
      {"/home/Анна/quillmar", R"("/home/Анна/quillmar")"},
  };
  for (const auto& c : cases) EXPECT_EQ(desktop_entry_text("Exec=@EXEC@", c.path), std::string("Exec=") + c.exec) << c.path;
  // A line break, a tab or a byte that is not UTF-8 fails the whole entry; nothing is dropped or
  // replaced to make the path fit.
  for (const char* path : {"/home/line\nbreak/quillmar", "/home/tab\there/quillmar", "/home/\xff/quillmar"}) {
    EXPECT_EQ(failure_of([&] { desktop_entry_text("Exec=@EXEC@", path); }),
              "the install folder’s path can’t be written in a desktop entry")
        << path;
  }
}

// The repository's own template and icon, as the release archive carries them.
fs::path source_dir() { return fs::path(std::getenv("QUILLMAR_SOURCE_DIR")); }

TEST(DesktopEntry, TheWrittenEntryPassesTheDesktopEntryValidator) {
  quillmar::testing::TempHome home;
  for (const char* folder : {"opt/quillmar", "it's a \"b\" $c 100%/quillmar"}) {
    SCOPED_TRACE(folder);
    const fs::path bundle = home.root() / folder;
    fs::create_directories(bundle);
    fs::copy_file(source_dir() / "configuration/desktop/app.quillmar.desktop.in", bundle / "app.quillmar.desktop.in");
    const fs::path data_home = home.root() / "share";
    // Both rounds write to the same data folder, so it is emptied to keep the first entry out of
    // the second check.
    fs::remove_all(data_home);
    ASSERT_TRUE(write_desktop_files(bundle, data_home));
    const fs::path entry = data_home / "applications" / "app.quillmar.desktop";
    // The single quotes are enough because both paths lie under the temporary home; the bundle
    // folder, with a quote in its name, is not in the command.
    const std::string command = "desktop-file-validate '" + entry.string() + "' > '" + (home.root() / "out").string() + "' 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0) << read_file(home.root() / "out");
    // The validator can print remarks and still exit with 0, so its output must be empty too.
    EXPECT_EQ(read_file(home.root() / "out"), "");
    const std::string text = read_file(entry);
    // The line breaks on both sides make this match a whole line, not part of a longer one.
    EXPECT_NE(text.find("\nIcon=app.quillmar\n"), std::string::npos);
    EXPECT_NE(text.find("\nCategories=AudioVideo;Audio;\n"), std::string::npos);
    EXPECT_NE(text.find("\nTerminal=false\n"), std::string::npos);
    EXPECT_NE(text.find("\nStartupWMClass=quillmar\n"), std::string::npos);
    // The program opens no files given to it, so the command takes none.
    for (const char* code : {"%f", "%F", "%u", "%U"}) EXPECT_EQ(text.find(code), std::string::npos) << code;
  }
}

TEST(DesktopEntry, WrittenOnlyWhenMissingOrChanged) {
  quillmar::testing::TempHome home;
  const fs::path bundle = home.root() / "opt" / "quillmar";
  const fs::path data_home = home.root() / "share";
  write_file(bundle / "app.quillmar.desktop.in", kTemplate);
  write_file(bundle / "quillmar.svg", "<svg/>");
  // The result says whether anything was written: true on the first call, false when a second
  // finds everything as it should be.
  EXPECT_TRUE(write_desktop_files(bundle, data_home));
  EXPECT_FALSE(write_desktop_files(bundle, data_home));
  // An update brings another icon; an entry edited since is put right too.
  write_file(bundle / "quillmar.svg", "<svg version=\"2\"/>");
  // A changed icon alone is enough to count as a write; the entry's text is the same as before.
  EXPECT_TRUE(write_desktop_files(bundle, data_home));
  EXPECT_EQ(read_file(data_home / "icons/hicolor/scalable/apps/app.quillmar.svg"), "<svg version=\"2\"/>");
  write_file(data_home / "applications" / "app.quillmar.desktop", "[Desktop Entry]\nName=old\n");
  EXPECT_TRUE(write_desktop_files(bundle, data_home));
  EXPECT_NE(read_file(data_home / "applications" / "app.quillmar.desktop").find("Exec=\""), std::string::npos);
  // A copy without a template or icons writes nothing.
  EXPECT_FALSE(write_desktop_files(home.root() / "bare", home.root() / "bare-share"));
  // Not even an empty data folder may be created when there is nothing to put in it.
  EXPECT_FALSE(fs::exists(home.root() / "bare-share"));
}

TEST(DesktopEntry, AFolderInTheWayIsAClearFailure) {
  quillmar::testing::TempHome home;
  const fs::path bundle = home.root() / "opt" / "quillmar";
  write_file(bundle / "app.quillmar.desktop.in", kTemplate);
  write_file(home.root() / "share" / "applications", "a file where the folder should be");
  // Any message passes here; its wording is not pinned.
  EXPECT_FALSE(failure_of([&] { write_desktop_files(bundle, home.root() / "share"); }).empty());
}

TEST(InstallPlace, OnlyACopyInAnInstallFolderCountsAsInstalled) {
  quillmar::testing::TempHome home;
  const InstallFolders folders{home.root() / "opt", home.root() / ".local" / "opt"};
  for (const auto& folder : {folders.user / "quillmar", home.root() / "Downloads", home.root() / "build"}) {
    write_file(folder / "quillmar", "");
    // The build folder goes without a VERSION file, so it fails as a bundle, while Downloads is a
    // proper bundle that merely lies outside the install folders.
    if (folder.filename() != "build") write_file(folder / "VERSION", "1.3.3\n");
  }
  EXPECT_EQ(installed_bundle_of(folders.user / "quillmar" / "quillmar", folders), folders.user / "quillmar");
  EXPECT_FALSE(installed_bundle_of(home.root() / "Downloads" / "quillmar", folders));
  EXPECT_FALSE(installed_bundle_of(home.root() / "build" / "quillmar", folders));
}

}  // namespace
}  // namespace quillmar::install_place
