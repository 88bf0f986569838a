#include "spreadsheets/readers/byte_reader.h"

#include "text_files/decode.h"

namespace quillmar::spreadsheets {

void append_utf16le(std::string& out, std::string_view bytes) { out += text_files::decode_utf16le(bytes); }

void append_latin1(std::string& out, std::string_view bytes) {
  for (char c : bytes) text_files::append_utf8(out, static_cast<unsigned char>(c));
}

}  // namespace quillmar::spreadsheets
