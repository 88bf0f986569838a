#include "text_files/decode.h"

#include <array>
#include <cstdint>
#include <optional>

namespace quillmar::text_files {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

enum class Encoding { Utf8, Utf16Le, Utf16Be };

struct Mark {
  Encoding encoding;
  std::size_t length;
};

std::optional<Mark> byte_order_mark(std::string_view bytes) {
  auto at = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
  if (bytes.size() > 2 && at(0) == 0xEF && at(1) == 0xBB && at(2) == 0xBF) return Mark{Encoding::Utf8, 3};
  if (bytes.size() >= 2 && at(0) == 0xFF && at(1) == 0xFE) return Mark{Encoding::Utf16Le, 2};
  if (bytes.size() >= 2 && at(0) == 0xFE && at(1) == 0xFF) return Mark{Encoding::Utf16Be, 2};
  return std::nullopt;
}

// The WHATWG UTF-8 decoder: each maximal malformed subpart becomes one U+FFFD.
// Without `out` it only checks, stopping at the first malformed sequence.
bool decode_utf8(std::string_view bytes, std::string* out) {
  bool valid = true;
  auto emit = [&](std::string_view piece) {
    if (out) out->append(piece);
  };
  auto replace = [&] {
    valid = false;
    if (out) append_utf8(*out, kReplacement);
    return out != nullptr;
  };
  std::size_t i = 0;
  while (i < bytes.size()) {
    const unsigned char lead = static_cast<unsigned char>(bytes[i]);
    if (lead < 0x80) {
      emit(bytes.substr(i, 1));
      ++i;
      continue;
    }
    std::size_t needed = 0;
    unsigned char lower = 0x80, upper = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
      needed = 1;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      if (lead == 0xE0) lower = 0xA0;
      if (lead == 0xED) upper = 0x9F;
      needed = 2;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      if (lead == 0xF0) lower = 0x90;
      if (lead == 0xF4) upper = 0x8F;
      needed = 3;
    } else {
      if (!replace()) return false;
      ++i;
      continue;
    }
    std::size_t j = i + 1;
    bool ok = true;
    for (std::size_t k = 0; k < needed; ++k, ++j) {
      if (j >= bytes.size()) {
        ok = false;
        break;
      }
      const unsigned char next = static_cast<unsigned char>(bytes[j]);
      if (next < lower || next > upper) {
        ok = false;
        break;
      }
      lower = 0x80;
      upper = 0xBF;
    }
    if (ok) {
      emit(bytes.substr(i, j - i));
    } else if (!replace()) {
      return false;
    }
    i = j;
  }
  return valid;
}

std::string decode_utf8_lossy(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  decode_utf8(bytes, &out);
  return out;
}

std::string decode_utf16(std::string_view bytes, bool little_endian) {
  std::string out;
  out.reserve(bytes.size());
  auto unit = [&](std::size_t i) -> char16_t {
    const auto a = static_cast<unsigned char>(bytes[i]);
    const auto b = static_cast<unsigned char>(bytes[i + 1]);
    return static_cast<char16_t>(little_endian ? (a | (b << 8)) : ((a << 8) | b));
  };
  std::size_t i = 0;
  while (i + 1 < bytes.size()) {
    const char16_t u = unit(i);
    i += 2;
    if (u >= 0xD800 && u <= 0xDBFF) {
      if (i + 1 < bytes.size()) {
        const char16_t low = unit(i);
        if (low >= 0xDC00 && low <= 0xDFFF) {
          i += 2;
          append_utf8(out, 0x10000 + ((static_cast<char32_t>(u) - 0xD800) << 10) + (low - 0xDC00));
          continue;
        }
      }
      append_utf8(out, kReplacement);
    } else if (u >= 0xDC00 && u <= 0xDFFF) {
      append_utf8(out, kReplacement);
    } else {
      append_utf8(out, u);
    }
  }
  if (i < bytes.size()) append_utf8(out, kReplacement);  // an odd last byte
  return out;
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
    const auto b = static_cast<unsigned char>(c);
    if (b < 0x80) {
      out += c;
    } else if (b < 0xA0) {
      append_utf8(out, kHighControls[b - 0x80]);
    } else {
      append_utf8(out, b);
    }
  }
  return out;
}

std::string decode_with(Encoding encoding, std::string_view bytes) {
  switch (encoding) {
    case Encoding::Utf16Le: return decode_utf16(bytes, true);
    case Encoding::Utf16Be: return decode_utf16(bytes, false);
    case Encoding::Utf8: break;
  }
  return decode_utf8_lossy(bytes);
}

}  // namespace

void append_utf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

std::string decode_utf16le(std::string_view bytes) { return decode_utf16(bytes, true); }

bool is_valid_utf8(std::string_view bytes) { return decode_utf8(bytes, nullptr); }

std::string decode_text_bytes(std::string_view bytes) {
  if (auto mark = byte_order_mark(bytes)) {
    std::string_view rest = bytes.substr(mark->length);
    if (auto second = byte_order_mark(rest)) {
      rest = rest.substr(second->length);
      mark = second;
    }
    return decode_with(mark->encoding, rest);
  }
  if (is_valid_utf8(bytes)) return std::string(bytes);
  return decode_windows_1252(bytes);
}

}  // namespace quillmar::text_files
