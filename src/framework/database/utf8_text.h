#pragma once
#include <string>
#include <string_view>

namespace quillmar::framework::database {

// The text as stored, with every byte sequence that is not valid UTF-8 replaced
// by U+FFFD, so that a damaged or foreign row still reaches the page as JSON.
std::string utf8_text(std::string_view bytes);

// True when every byte sequence is valid UTF-8 (utf8_text would change nothing).
bool is_utf8(std::string_view bytes);

}  // namespace quillmar::framework::database
