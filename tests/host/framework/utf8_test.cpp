// The host's one UTF-8 rule: what is valid, and how invalid parts are replaced.
#include "framework/utf8.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace quillmar::framework::utf8 {
namespace {

TEST(Utf8, ReplacesEachMaximalInvalidPartOnce) {
  struct Case {
    std::string bytes, text;
  };
  const Case cases[] = {
      {"/music/Ünder.wav", "/music/Ünder.wav"},
      {"", ""},
      {"a\xFF" "b", "a\uFFFDb"},
      {"\xE2\x82", "\uFFFD"},                            // a cut sequence is one part
      {"\xE2\x82\xAC\xE2", "€\uFFFD"},
      {"\xF0\x9F\x8E", "\uFFFD"},
      {"\xC0\xAF", "\uFFFD\uFFFD"},                      // overlong
      {"\xE0\x80\xAF", "\uFFFD\uFFFD\uFFFD"},            // overlong three bytes
      {"\xED\xA0\x80", "\uFFFD\uFFFD\uFFFD"},            // surrogate
      {"\xF4\x90\x80\x80", "\uFFFD\uFFFD\uFFFD\uFFFD"},  // above U+10FFFF
      {"\xF5\x80", "\uFFFD\uFFFD"},
      {"\x80\x80", "\uFFFD\uFFFD"},                      // lone continuation bytes
      {"A\xFF" "B\xC3", "A\uFFFDB\uFFFD"},
      {"\xF0\x9F\x8E\xB5", "🎵"},
      {std::string("a\0b", 3), std::string("a\0b", 3)},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(lossy(c.bytes), c.text) << c.bytes;
    EXPECT_EQ(is_valid(c.bytes), c.bytes == c.text) << c.bytes;
    EXPECT_TRUE(is_valid(lossy(c.bytes))) << c.bytes;
  }
}

TEST(Utf8, AppendsEveryCodePointLength) {
  std::string out;
  for (char32_t code_point : {U'A', U'é', U'€', U'🎵'}) append(out, code_point);
  EXPECT_EQ(out, "Aé€🎵");
}

TEST(Utf8, FromUtf16PairsSurrogatesAndReplacesLoneOnes) {
  struct Case {
    std::string bytes;
    bool little_endian;
    std::string text;
  };
  const Case cases[] = {
      {std::string("A\0\xE9\0", 4), true, "Aé"},
      {std::string("\0A\0\xE9", 4), false, "Aé"},
      {"\x3C\xD8\xB5\xDF", true, "🎵"},
      {std::string("\x3C\xD8" "A\0", 4), true, "\uFFFDA"},  // a high surrogate alone
      {"\xB5\xDF", true, "\uFFFD"},                         // a low surrogate alone
      {std::string("A\0B", 3), true, "A\uFFFD"},            // an odd last byte
  };
  for (const auto& c : cases) EXPECT_EQ(from_utf16(c.bytes, c.little_endian), c.text) << c.text;
}

TEST(Utf8, Latin1BothWays) {
  EXPECT_EQ(from_latin1("caf\xE9 \xFF"), "café ÿ");
  EXPECT_EQ(to_latin1("café ÿ"), std::optional<std::string>("caf\xE9 \xFF"));
  EXPECT_EQ(to_latin1("€"), std::nullopt);
  EXPECT_EQ(to_latin1("a\xFF"), std::nullopt);
}

TEST(Utf8, LowerCase) {
  struct Case {
    std::string text;
    std::optional<std::string> lower;
  };
  const Case cases[] = {
      {"Song.WAV", "song.wav"}, {"ÉDITS Ä", "édits ä"}, {"", ""}, {"bad\xff", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(lower(c.text), c.lower) << c.text;
  // Only A to Z change: other bytes, invalid ones too, stay as they are.
  EXPECT_EQ(ascii_lower("AbZ-Ä\xff"), "abz-Ä\xff");
}

}  // namespace
}  // namespace quillmar::framework::utf8
