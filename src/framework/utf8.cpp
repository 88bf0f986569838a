/*
 * Decodes and encodes UTF-8 by hand and builds the conversions from UTF-16 and Latin-1 on that.
 * step_at is the single place that judges a sequence; is_valid, lossy and to_latin1 walk the text
 * by the length it returns, which is at least one, so their loops always advance. append is the
 * matching encoder. The functions share no state, and lower alone calls GLib.
 */
#include "framework/utf8.h"

#include <glib.h>

#include <algorithm>
#include <cstdint>

namespace quillmar::framework::utf8 {

// `at` must be below bytes.size(), as the lead byte is read unchecked. The three bytes E2 82 AC go
// from 0x02 through 0x82 to 0x20AC, six bits joining at each step.
Step step_at(std::string_view bytes, std::size_t at) {
  const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(bytes[i]); };
  const std::uint8_t lead = byte(at);
  if (lead < 0x80) return {lead, 1, true};
  std::size_t length = 0;
  char32_t code_point = 0;
  std::uint8_t low = 0x80, high = 0xBF;  // the range of the second byte
  // C0 and C1 are left out because they could only start overlong forms of ASCII characters.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    code_point = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    code_point = lead & 0x0F;
    // E0 followed by 80 to 9F would encode a value below 0x800, which fits in two bytes.
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;  // no surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    code_point = lead & 0x07;
    // The same rule for four bytes: F0 needs at least 90 to reach 0x10000, and F4 at most 8F to
    // stay within 0x10FFFF.
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return {kReplacement, 1, false};
  }
  for (std::size_t i = 1; i < length; ++i) {
    const bool in_range = at + i < bytes.size() && byte(at + i) >= low && byte(at + i) <= high;
    // `i` counts the bytes accepted so far, so the byte that broke the sequence is read again as a
    // new start. In E2 82 41 the first two become one replacement and the "A" survives.
    if (!in_range) return {kReplacement, i, false};
    code_point = (code_point << 6) | (byte(at + i) & 0x3F);
    // Only the second byte has a narrowed range; later ones take the full 80 to BF.
    low = 0x80;
    high = 0xBF;
  }
  return {code_point, length, true};
}

bool is_valid(std::string_view bytes) {
  for (std::size_t at = 0; at < bytes.size();) {
    if (static_cast<std::uint8_t>(bytes[at]) < 0x80) {
      ++at;
      continue;
    }
    const Step step = step_at(bytes, at);
    if (!step.valid) return false;
    at += step.length;
  }
  return true;
}

std::string lossy(std::string_view bytes) {
  if (is_valid(bytes)) return std::string(bytes);
  std::string text;
  text.reserve(bytes.size() + 8);
  for (std::size_t at = 0; at < bytes.size();) {
    const Step step = step_at(bytes, at);
    if (step.valid) {
      text.append(bytes.substr(at, step.length));
    } else {
      append(text, kReplacement);
    }
    at += step.length;
  }
  return text;
}

// Does not check its input: surrogates and values above 0x10FFFF would be encoded as they are, so
// callers must pass valid code points.
void append(std::string& out, char32_t code_point) {
  if (code_point < 0x80) {
    out += static_cast<char>(code_point);
  } else if (code_point < 0x800) {
    out += static_cast<char>(0xC0 | (code_point >> 6));
    out += static_cast<char>(0x80 | (code_point & 0x3F));
  } else if (code_point < 0x10000) {
    out += static_cast<char>(0xE0 | (code_point >> 12));
    out += static_cast<char>(0x80 | ((code_point >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code_point & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code_point >> 18));
    out += static_cast<char>(0x80 | ((code_point >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code_point >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code_point & 0x3F));
  }
}

std::string from_utf16(std::string_view bytes, bool little_endian) {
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
        // Only looked at here. When it is no low surrogate it stays unread, and the next round
        // decodes it on its own.
        const char16_t low = unit(i);
        if (low >= 0xDC00 && low <= 0xDFFF) {
          i += 2;
          // D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200, which is 0x1F600.
          append(out, 0x10000 + ((static_cast<char32_t>(u) - 0xD800) << 10) + (low - 0xDC00));
          continue;
        }
      }
      append(out, kReplacement);
    } else if (u >= 0xDC00 && u <= 0xDFFF) {
      append(out, kReplacement);
    } else {
      append(out, u);
    }
  }
  if (i < bytes.size()) append(out, kReplacement);  // an odd last byte
  return out;
}

std::string from_latin1(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size() + bytes.size() / 4);
  // Without the cast, a signed char above 0x7F would turn into a huge code point.
  for (char c : bytes) append(out, static_cast<unsigned char>(c));
  return out;
}

std::optional<std::string> to_latin1(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) {
    const Step step = step_at(text, at);
    if (!step.valid || step.code_point > 0xFF) return std::nullopt;
    out += static_cast<char>(step.code_point);
    at += step.length;
  }
  return out;
}

std::string ascii_lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    // Bytes of multi-byte characters are all 0x80 or above, so they never match and stay intact.
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

std::optional<std::string> lower(std::string_view text) {
  if (std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
    return ascii_lower(text);
  }
  // g_utf8_strdown requires valid UTF-8, so this check has to come first.
  if (!is_valid(text)) return std::nullopt;
  gchar* folded = g_utf8_strdown(text.data(), static_cast<gssize>(text.size()));
  std::string out(folded);
  g_free(folded);
  return out;
}

}  // namespace quillmar::framework::utf8
