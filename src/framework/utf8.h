#pragma once
// UTF-8 for the whole host: one validity rule and one replacement rule, so a
// name that is not UTF-8 reads the same in the catalogue, in waveform keys
// and in imported text.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace quillmar::framework::utf8 {

inline constexpr char32_t kReplacement = 0xFFFD;

// One decoded step: the code point at a position and the bytes it takes. An
// invalid sequence gives kReplacement and the length of its maximal invalid
// part (at least one byte), as the WHATWG and Unicode decoders count it.
struct Step {
  char32_t code_point;
  std::size_t length;
  bool valid;
};
Step step_at(std::string_view bytes, std::size_t at);

// True when every sequence is valid: no overlong forms, no surrogates, nothing
// above U+10FFFF.
bool is_valid(std::string_view bytes);

// `bytes` as UTF-8, each maximal invalid part replaced by one U+FFFD.
std::string lossy(std::string_view bytes);

// Appends code point `code_point` to `out` as UTF-8.
void append(std::string& out, char32_t code_point);

// UTF-16 code units (little or big endian) as UTF-8; lone surrogates and an
// odd last byte become U+FFFD.
std::string from_utf16(std::string_view bytes, bool little_endian);

// Latin-1 bytes as UTF-8.
std::string from_latin1(std::string_view bytes);

// `text` with the ASCII letters in lower case and every other byte kept.
std::string ascii_lower(std::string_view text);

// `text` in lower case by Unicode's rules; nothing when it is not valid UTF-8.
std::optional<std::string> lower(std::string_view text);

// UTF-8 as Latin-1; nothing when the text is not valid or holds a character
// beyond U+00FF.
std::optional<std::string> to_latin1(std::string_view text);

}  // namespace quillmar::framework::utf8
