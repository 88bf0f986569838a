#pragma once
// JSON text written straight into one buffer, for answers too large to build
// as a Json value first.
#include <charconv>
#include <concepts>
#include <string>
#include <string_view>

namespace quillmar::framework {

// Appends `text`, which must be valid UTF-8, as a JSON string.
void append_json_string(std::string& out, std::string_view text);
// The same without the quotes, for texts joined into one string.
void append_json_escaped(std::string& out, std::string_view text);

template <std::integral Integer>
void append_json_integer(std::string& out, Integer value) {
  char buffer[24];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
  out.append(buffer, end);
}

}  // namespace quillmar::framework
