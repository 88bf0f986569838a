// The message limit frame by frame, fed in every cut of its input and output:
// what passes must not depend on where the socket's reads happen to end.
#include "framework/loopback/message_limit.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace quillmar::framework {
namespace {

// One masked client frame (zero key) with a payload of `length` bytes.
std::string frame(std::uint8_t opcode, bool fin, std::size_t length) {
  std::string out(1, static_cast<char>((fin ? 0x80 : 0) | opcode));
  if (length < 126) {
    out += static_cast<char>(0x80 | length);
  } else {
    out += static_cast<char>(0x80 | 126);
    out += static_cast<char>(length >> 8);
    out += static_cast<char>(length & 0xFF);
  }
  return out + std::string(4, '\0') + std::string(length, static_cast<char>('a' + opcode));
}

// What passes of `stream` when it arrives `in_step` bytes at a time and each
// call may write at most `out_step` bytes.
std::string filtered(MessageLimit& limit, const std::string& stream, std::size_t in_step, std::size_t out_step) {
  std::string passed, pending;
  std::vector<char> out(out_step);
  for (std::size_t at = 0; at < stream.size() || !pending.empty();) {
    if (at < stream.size()) {
      pending += stream.substr(at, in_step);
      at += in_step;
    }
    for (;;) {
      std::size_t read = 0, written = 0;
      const auto outcome = limit.filter(pending, out.data(), out.size(), read, written);
      passed.append(out.data(), written);
      pending.erase(0, read);
      // As GConverterInputStream does, a buffer too small for a header grows.
      if (outcome == MessageLimit::Outcome::NeedSpace) out.resize(out.size() * 2);
      else if (outcome != MessageLimit::Outcome::Moved) break;
    }
    if (at >= stream.size() && !pending.empty()) break;  // a cut frame at the end
  }
  return passed;
}

TEST(MessageLimit, PassesTheSameWhereverTheReadsEnd) {
  const std::string ping = frame(0x9, true, 3), close = frame(0x8, true, 2);
  struct Case {
    const char* label;
    std::string stream;
    std::string passed;
    bool exceeded;
  } const cases[] = {
      {"whole message at the limit", frame(0x1, true, 200), frame(0x1, true, 200), false},
      {"fragments at the limit with a ping between",
       frame(0x1, false, 100) + ping + frame(0x0, false, 60) + frame(0x0, true, 40),
       frame(0x1, false, 100) + ping + frame(0x0, false, 60) + frame(0x0, true, 40), false},
      {"two messages each at the limit", frame(0x1, true, 200) + frame(0x2, true, 200),
       frame(0x1, true, 200) + frame(0x2, true, 200), false},
      {"whole message a byte past", frame(0x1, true, 201) + close, close, true},
      {"fragments a byte past, then only control frames",
       frame(0x1, false, 150) + frame(0x0, false, 51) + ping + frame(0x0, true, 10) + frame(0x1, true, 5) + close,
       frame(0x1, false, 150) + ping + close, true},
  };
  for (const auto& c : cases) {
    for (std::size_t in_step : {1u, 2u, 7u, 13u, 150u, 4096u}) {
      for (std::size_t out_step : {1u, 3u, 14u, 100u, 4096u}) {
        MessageLimit limit(200);
        EXPECT_EQ(filtered(limit, c.stream, in_step, out_step), c.passed)
            << c.label << ", in " << in_step << ", out " << out_step;
        EXPECT_EQ(limit.exceeded(), c.exceeded) << c.label << ", in " << in_step << ", out " << out_step;
      }
    }
  }
}

}  // namespace
}  // namespace quillmar::framework
