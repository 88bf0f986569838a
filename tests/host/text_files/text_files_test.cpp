/*
 * Checks how raw bytes become UTF-8 text and how text files are read and saved. The same behaviour
 * is tried at three levels: the decoder on strings in memory, the read and save functions on real
 * files, and the commands that wrap them. Tests that touch the disk make their own TempHome, so
 * file names can repeat between tests without meeting. Failures are compared by their exact text,
 * so rewording a message breaks these tests.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "support/command_caller.h"
#include "support/failure.h"
#include "support/temp_home.h"
#include "text_files/commands.h"
#include "text_files/decode.h"
#include "text_files/text_file_io.h"

namespace quillmar::text_files {
namespace {

using testing::TempHome;
using testing::failure_of;
using testing::read_file;
using testing::write_file;

struct DecodeCase {
  const char* label;
  std::string bytes;
  std::string text;
};

TEST(DecodeTextBytes, FollowsMarksThenUtf8ThenWindows1252) {
  // Byte strings that hold zeros are built with an explicit length, since a plain literal would
  // end at its first zero. Literals are split where a following letter would be read as another
  // hex digit, as in "\xBF" "caf". The surrogate pair holds the units D83D and DE00, which combine
  // to U+1F600, or F0 9F 98 80 in UTF-8. A lone D83D and a leftover last byte each become the
  // replacement character EF BF BD.
  const DecodeCase cases[] = {
      {"utf-8 mark dropped", "\xEF\xBB\xBF" "caf\xC3\xA9", "caf\xC3\xA9"},
      {"utf-16le", std::string("\xFF\xFE" "c\0" "\xE9\0" "\x16\x04", 8), "c\xC3\xA9\xD0\x96"},
      {"utf-16be", std::string("\xFE\xFF" "\0c" "\0\xE9", 6), "c\xC3\xA9"},
      {"utf-16le surrogate pair", std::string("\xFF\xFE\x3D\xD8\x00\xDE", 6), "\xF0\x9F\x98\x80"},
      {"utf-16le lone surrogate and odd byte", std::string("\xFF\xFE\x3D\xD8" "a\0" "b", 7),
       "\xEF\xBF\xBD" "a\xEF\xBF\xBD"},
      {"second mark decides", std::string("\xFF\xFE\xEF\xBB\xBF" "ab", 7), "ab"},
      {"bad utf-8 after a utf-8 mark", "\xEF\xBB\xBF" "a\xC3(b\xE2\x82", "a\xEF\xBF\xBD(b\xEF\xBF\xBD"},
      {"valid utf-8 kept", "caf\xC3\xA9 \xD0\x96", "caf\xC3\xA9 \xD0\x96"},
      {"windows-1252", "caf\xE9 \x80 \x93x\x94", "caf\xC3\xA9 \xE2\x82\xAC \xE2\x80\x9Cx\xE2\x80\x9D"},
      {"unassigned 1252 byte", "\x81", "\xC2\x81"},
      {"overlong utf-8 is not utf-8", "\xC0\xAF", "\xC3\x80\xC2\xAF"},
      {"one byte EF is not a mark", "\xEF", "\xC3\xAF"},
      {"two bytes EF BB are not a mark", "\xEF\xBB", "\xC3\xAF\xC2\xBB"},
      {"empty", "", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(decode_text_bytes(c.bytes), c.text) << c.label;
}

TEST(TextFileIo, Utf16FileReadsLikeItsUtf8Twin) {
  TempHome home;
  const std::string utf8 = "Title;Genre\r\nNoch\xC3\xA9 \xD0\x9C\xD0\xB8\xD1\x80;Ambient\r\n";
  std::string utf16 = "\xFF\xFE";
  for (unsigned char c : std::string("Title;Genre\r\nNoch")) utf16 += std::string{static_cast<char>(c), '\0'};
  // Twelve bytes make six little-endian units: E9 00 is é, 20 00 a space, then three Cyrillic
  // letters from 041C, 0438 and 0440, and the semicolon. The length is given because the zeros
  // would cut the literal short.
  utf16 += std::string("\xE9\0 \0\x1C\x04\x38\x04\x40\x04;\0", 12);
  for (unsigned char c : std::string("Ambient\r\n")) utf16 += std::string{static_cast<char>(c), '\0'};
  write_file(home.root() / "a.csv", utf8);
  write_file(home.root() / "b.csv", utf16);
  EXPECT_EQ(read_text_file(home.root() / "a.csv"), utf8);
  EXPECT_EQ(read_text_file(home.root() / "b.csv"), utf8);
}

TEST(TextFileIo, UnreadablePathsFailWithTheSystemText) {
  TempHome home;
  EXPECT_EQ(failure_of([&] { read_text_file(home.root() / "missing.csv"); }), "No such file or directory");
  // A folder exists, so there is no system error to pass on and the reader answers with its own
  // sentence.
  EXPECT_EQ(failure_of([&] { read_text_file(home.root()); }), "This is not a file.");
}

TEST(TextFileIo, ReadsUpToTheSizeLimitAndRefusesOneBytePast) {
  TempHome home;
  struct Case {
    const char* label;
    std::uint64_t bytes;
    bool reads;
  } const cases[] = {
      {"exactly at the limit", kTextFileByteLimit, true},
      {"one byte past the limit", kTextFileByteLimit + 1, false},
  };
  for (const auto& c : cases) {
    const auto path = home.root() / "big.csv";
    // Both cases write the same path, the second replacing the first. The letter a is one byte in
    // UTF-8 too, so the decoded size must equal the file size.
    write_file(path, std::string(static_cast<std::size_t>(c.bytes), 'a'));
    if (c.reads) {
      EXPECT_EQ(read_text_file(path).size(), c.bytes) << c.label;
    } else {
      EXPECT_EQ(failure_of([&] { read_text_file(path); }), kTextFileTooLarge) << c.label;
    }
  }
}

TEST(TextFileIo, SaveReplacesWholeContentAndLeavesNoTemporaryFile) {
  TempHome home;
  const auto path = home.root() / "out" / "export.csv";
  // The old content is longer than the new, so a save that wrote over it without shortening the
  // file would leave a visible tail. The mode is set to 0640 so that a replacement file with
  // default permissions would show up below.
  write_file(path, "a much longer old content than the new one\n");
  ::chmod(path.c_str(), 0640);
  save_text_file(path, "\xEF\xBB\xBFx,y\r\n");
  EXPECT_EQ(read_file(path), "\xEF\xBB\xBFx,y\r\n");
  struct stat info {};
  ASSERT_EQ(::stat(path.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0640u);
  int entries = 0;
  // The folder held just export.csv before the save, so a count above one means a temporary file
  // stayed behind.
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(path.parent_path())) ++entries;
  EXPECT_EQ(entries, 1);
}

// Unlike the write_file helper, save_text_file does not create missing folders.
TEST(TextFileIo, SaveIntoMissingFolderFailsAndCreatesNothing) {
  TempHome home;
  EXPECT_EQ(failure_of([&] { save_text_file(home.root() / "nope" / "x.csv", "x"); }), "No such file or directory");
  EXPECT_FALSE(std::filesystem::exists(home.root() / "nope"));
}

TEST(TextFileCommands, AnswerTextNullAndErrors) {
  testing::CommandHome bridge;
  register_commands(bridge.table);
  const auto path = (bridge.home.root() / "t.txt").string();
  // A successful save answers JSON null, while a read answers the text itself as a JSON string.
  EXPECT_EQ(bridge.call("save_text_file", {{"path", path}, {"contents", "h\xC3\xA9"}}), nullptr);
  EXPECT_EQ(bridge.call("read_text_file", {{"path", path}}), "h\xC3\xA9");
  EXPECT_EQ(bridge.command("read_text_file").runs, framework::Runs::Main);
  EXPECT_EQ(bridge.error_of("read_text_file", {{"path", path + ".none"}}), "No such file or directory");
}

}  // namespace
}  // namespace quillmar::text_files
