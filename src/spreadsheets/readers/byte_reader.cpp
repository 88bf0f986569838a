/*
 * Turns the two string encodings of binary workbooks into UTF-8, appending so that callers can
 * build text piecewise.
 */
#include "spreadsheets/readers/byte_reader.h"

#include "framework/utf8.h"

namespace quillmar::spreadsheets {

void append_utf16le(std::string& out, std::string_view bytes) { out += framework::utf8::from_utf16(bytes, true); }

void append_latin1(std::string& out, std::string_view bytes) { out += framework::utf8::from_latin1(bytes); }

}  // namespace quillmar::spreadsheets
