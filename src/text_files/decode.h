#pragma once
// Turning the bytes of a text file into UTF-8 text: byte-order marks first,
// then strict UTF-8, then windows-1252, which gives every byte a meaning.
#include <string>
#include <string_view>

namespace quillmar::text_files {

// Decodes a whole file. A UTF-8, UTF-16LE or UTF-16BE byte-order mark picks
// that encoding and is dropped (a second mark right after the first decides
// instead); malformed sequences become U+FFFD. Without a mark the bytes are
// kept when they are valid UTF-8 and read as windows-1252 otherwise. Never fails.
std::string decode_text_bytes(std::string_view bytes);

}  // namespace quillmar::text_files
