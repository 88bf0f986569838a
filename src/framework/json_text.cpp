/*
 * Writes text as JSON string content, escaping quotes, backslashes and control bytes; bytes from
 * 0x80 up pass unchanged, so the caller must supply valid UTF-8.
 */
#include "framework/json_text.h"

namespace quillmar::framework {

void append_json_string(std::string& out, std::string_view text) {
  out += '"';
  append_json_escaped(out, text);
  out += '"';
}

// Copies the runs that need no escape whole.
void append_json_escaped(std::string& out, std::string_view text) {
  static const char* hex = "0123456789abcdef";
  std::size_t run = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte >= 0x20 && byte != '"' && byte != '\\') continue;
    out.append(text, run, i - run);
    if (byte == '"' || byte == '\\') {
      out += '\\';
      out += static_cast<char>(byte);
    } else {
      out += "\\u00";
      out += hex[byte >> 4];
      out += hex[byte & 15];
    }
    run = i + 1;
  }
  out.append(text, run, text.size() - run);
}

}  // namespace quillmar::framework
