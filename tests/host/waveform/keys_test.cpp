#include <gtest/gtest.h>

#include "waveform/keys.h"

namespace quillmar::waveform {
namespace {

TEST(WaveformKeys, AreTheFirstHalfOfSha256InLowerCaseHex) {
  EXPECT_EQ(path_key("abc"), "ba7816bf8f01cfea414140de5dae2223");
  // Over "abc\n5\n7": the path, its size and its modification time.
  EXPECT_EQ(content_key("abc", 5, 7), "50c1f13a22666f7259c1c0494512816b");
  EXPECT_NE(content_key("abc", 5, 8), content_key("abc", 5, 7));
}

}  // namespace
}  // namespace quillmar::waveform
