#include "waveform/utf8.h"

#include <cstdint>

namespace quillmar::waveform {
namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

// The length of the valid sequence at `at`, or 0 with `invalid` set to the
// number of bytes that form the maximal invalid part to replace.
std::size_t valid_sequence(std::string_view bytes, std::size_t at, std::size_t& invalid) {
  const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(bytes[i]); };
  const std::uint8_t lead = byte(at);
  std::size_t length = 0;
  std::uint8_t low = 0x80, high = 0xBF;  // the range of the second byte
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;  // no surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    invalid = 1;
    return 0;
  }
  for (std::size_t i = 1; i < length; ++i) {
    const bool in_range = at + i < bytes.size() &&
                          (i == 1 ? byte(at + i) >= low && byte(at + i) <= high
                                  : byte(at + i) >= 0x80 && byte(at + i) <= 0xBF);
    if (!in_range) {
      invalid = i;
      return 0;
    }
  }
  return length;
}

}  // namespace

std::string lossy_utf8(std::string_view bytes) {
  std::string text;
  text.reserve(bytes.size());
  for (std::size_t at = 0; at < bytes.size();) {
    std::size_t invalid = 0;
    if (const std::size_t length = valid_sequence(bytes, at, invalid)) {
      text.append(bytes.substr(at, length));
      at += length;
    } else {
      text.append(kReplacement);
      at += invalid;
    }
  }
  return text;
}

}  // namespace quillmar::waveform
