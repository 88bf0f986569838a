/*
 * Turns the raw bytes of a text file into UTF-8. A byte-order mark decides first, then a validity
 * check, and windows-1252 takes what remains. It has to come last: it accepts any byte, so trying
 * it sooner would garble valid UTF-8.
 */
#include "text_files/decode.h"

#include <array>
#include <cstdint>
#include <optional>

#include "framework/utf8.h"

namespace quillmar::text_files {
namespace {

enum class Encoding { Utf8, Utf16Le, Utf16Be };

struct Mark {
  Encoding encoding;
  std::size_t length;
};

// Each size test comes before the bytes are looked at, so inputs shorter than a mark simply have
// none.
std::optional<Mark> byte_order_mark(std::string_view bytes) {
  auto at = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
  if (bytes.size() > 2 && at(0) == 0xEF && at(1) == 0xBB && at(2) == 0xBF) return Mark{Encoding::Utf8, 3};
  if (bytes.size() >= 2 && at(0) == 0xFF && at(1) == 0xFE) return Mark{Encoding::Utf16Le, 2};
  if (bytes.size() >= 2 && at(0) == 0xFE && at(1) == 0xFF) return Mark{Encoding::Utf16Be, 2};
  return std::nullopt;
}

// windows-1252 bytes 0x80 to 0x9F; the five unassigned ones keep their C1 code point.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

std::string decode_windows_1252(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size() + bytes.size() / 2);
  for (char c : bytes) {
    // Where char is signed, bytes from 0x80 up would be negative and pass the ASCII test below.
    const auto b = static_cast<unsigned char>(c);
    if (b < 0x80) {
      out += c;
    } else if (b < 0xA0) {
      // Byte 0x80 takes entry 0, U+20AC, which needs three bytes in UTF-8.
      framework::utf8::append(out, kHighControls[b - 0x80]);
    } else {
      // From 0xA0 up the byte equals its code point: 0xE9 is U+00E9.
      framework::utf8::append(out, b);
    }
  }
  return out;
}

std::string decode_with(Encoding encoding, std::string_view bytes) {
  switch (encoding) {
    case Encoding::Utf16Le: return framework::utf8::from_utf16(bytes, true);
    case Encoding::Utf16Be: return framework::utf8::from_utf16(bytes, false);
    case Encoding::Utf8: break;
  }
  return framework::utf8::lossy(bytes);
}

}  // namespace

std::string decode_text_bytes(std::string_view bytes) {
  if (auto mark = byte_order_mark(bytes)) {
    std::string_view rest = bytes.substr(mark->length);
    // For EF BB BF FF FE 41 00 the second mark wins, and the remaining 41 00 is read as UTF-16LE,
    // giving "A". A third mark would be decoded as text.
    if (auto second = byte_order_mark(rest)) {
      rest = rest.substr(second->length);
      mark = second;
    }
    return decode_with(mark->encoding, rest);
  }
  if (framework::utf8::is_valid(bytes)) return std::string(bytes);
  return decode_windows_1252(bytes);
}

}  // namespace quillmar::text_files
