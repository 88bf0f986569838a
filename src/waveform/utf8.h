#pragma once
#include <string>
#include <string_view>

namespace quillmar::waveform {

// `bytes` as UTF-8 with every invalid sequence (each maximal invalid part)
// replaced by U+FFFD, so keys of odd file names stay stable text.
std::string lossy_utf8(std::string_view bytes);

}  // namespace quillmar::waveform
