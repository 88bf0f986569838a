#include <gtest/gtest.h>

#include "waveform/keys.h"
#include "waveform/utf8.h"

namespace quillmar::waveform {
namespace {

TEST(WaveformKeys, AreTheFirstHalfOfSha256InLowerCaseHex) {
  EXPECT_EQ(path_key("abc"), "ba7816bf8f01cfea414140de5dae2223");
  // Over "abc\n5\n7": the path, its size and its modification time.
  EXPECT_EQ(content_key("abc", 5, 7), "50c1f13a22666f7259c1c0494512816b");
  EXPECT_NE(content_key("abc", 5, 8), content_key("abc", 5, 7));
}

TEST(WaveformUtf8, ReplacesEachInvalidPartOnce) {
  struct Case {
    std::string bytes, text;
  };
  const Case cases[] = {
      {"/music/Ünder.wav", "/music/Ünder.wav"},
      {"a\xFF" "b", "a\uFFFDb"},
      {"\xE2\x82", "\uFFFD"},                // a cut sequence is one part
      {"\xE2\x82\xAC\xE2", "€\uFFFD"},
      {"\xC0\xAF", "\uFFFD\uFFFD"},          // overlong
      {"\xED\xA0\x80", "\uFFFD\uFFFD\uFFFD"},  // surrogate
      {"\xF4\x90\x80\x80", "\uFFFD\uFFFD\uFFFD\uFFFD"},  // above U+10FFFF
      {"\xF0\x9F\x8E\xB5", "🎵"},
  };
  for (const auto& c : cases) EXPECT_EQ(lossy_utf8(c.bytes), c.text) << c.bytes;
}

}  // namespace
}  // namespace quillmar::waveform
