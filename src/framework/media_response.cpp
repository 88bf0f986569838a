/*
 * Turns a percent-encoded path and an optional Range header into a status, headers and an opened
 * file, and leaves the sending to the caller. answer_media decodes the path, asks the scope for
 * its resolved form, opens that, then asks the scope again about the real path of what was opened.
 * The size and the range are looked at only after both checks, and both come from that one opened
 * file.
 */
#include "framework/media_response.h"

#include <cctype>
#include <cerrno>
#include <limits>

#include "framework/utf8.h"

namespace quillmar::framework {
namespace {

// Decodes once only: "%252e" becomes the text "%2e", not a dot. A cut or non-hex escape such as
// "%4" or "%zz" yields nothing, and "+" stays a plus sign.
std::optional<std::string> percent_decoded(std::string_view text) {
  const auto hex = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      out += text[i];
      continue;
    }
    if (i + 2 >= text.size() || hex(text[i + 1]) < 0 || hex(text[i + 2]) < 0) return std::nullopt;
    out += static_cast<char>(hex(text[i + 1]) * 16 + hex(text[i + 2]));
    i += 2;
  }
  // A zero byte would end the path early in system calls that take C strings, so the name checked
  // and the name opened could differ.
  if (out.find('\0') != std::string::npos) return std::nullopt;
  // The scope accepts absolute paths only, so "music/a.wav" becomes "/music/a.wav" and an empty
  // path becomes "/".
  if (out.empty() || out.front() != '/') out.insert(out.begin(), '/');
  return out;
}

// Media types the web view plays or shows; anything else is sent as bytes that
// no page renders (a granted folder may hold pages or scripts too).
std::string content_type_of(const std::filesystem::path& file) {
  const std::string extension = utf8::ascii_lower(file.extension().string());
  static const std::pair<const char*, const char*> kTypes[] = {
      {".mp3", "audio/mpeg"}, {".wav", "audio/wav"},   {".flac", "audio/flac"}, {".aif", "audio/aiff"},
      {".aiff", "audio/aiff"}, {".m4a", "audio/mp4"},  {".ogg", "audio/ogg"},   {".png", "image/png"},
      {".jpg", "image/jpeg"}, {".jpeg", "image/jpeg"}, {".gif", "image/gif"},   {".webp", "image/webp"}};
  for (const auto& [known, type] : kTypes) {
    if (extension == known) return type;
  }
  return "application/octet-stream";
}

struct ByteRange {
  enum class Kind { Whole, Part, Unsatisfiable } kind = Kind::Whole;
  std::uint64_t first = 0;
  std::uint64_t last = 0;
};

// Decimal digits, saturating at the largest value; nothing when not all digits.
std::optional<std::uint64_t> digits(std::string_view text) {
  if (text.empty()) return std::nullopt;
  std::uint64_t value = 0;
  constexpr auto kMax = std::numeric_limits<std::uint64_t>::max();
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    const auto digit = static_cast<std::uint64_t>(c - '0');
    // Tests whether value * 10 + digit would pass kMax without computing it. Once saturated the
    // value stays there, while later characters are still checked for being digits.
    value = value > (kMax - digit) / 10 ? kMax : value * 10 + digit;
  }
  return value;
}

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

// Another unit, several ranges ("bytes=0-1,5-6") or a reversed pair ("bytes=5-2") give Whole, so
// such a header is ignored, not refused.
ByteRange parse_range(std::optional<std::string_view> header, std::uint64_t size) {
  if (!header) return {};
  auto text = trimmed(*header);
  constexpr std::string_view kUnit = "bytes=";
  if (text.size() < kUnit.size()) return {};
  for (std::size_t i = 0; i < kUnit.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(text[i])) != kUnit[i]) return {};
  }
  text = trimmed(text.substr(kUnit.size()));
  const auto dash = text.find('-');
  if (dash == std::string_view::npos || text.find(',') != std::string_view::npos) return {};
  const auto first_text = trimmed(text.substr(0, dash));
  const auto last_text = trimmed(text.substr(dash + 1));
  const ByteRange unsatisfiable{ByteRange::Kind::Unsatisfiable};
  if (first_text.empty()) {
    const auto suffix = digits(last_text);
    if (!suffix) return {};
    if (*suffix == 0 || size == 0) return unsatisfiable;
    // For 1000 bytes, "bytes=-200" gives 800 to 999 and "bytes=-5000" is cut to 0 to 999. The size
    // test above keeps size - 1 from wrapping round on an empty file.
    return {ByteRange::Kind::Part, size - std::min(*suffix, size), size - 1};
  }
  const auto first = digits(first_text);
  if (!first) return {};
  std::uint64_t last = std::numeric_limits<std::uint64_t>::max();
  if (!last_text.empty()) {
    const auto given = digits(last_text);
    if (!given || *given < *first) return {};
    last = *given;
  }
  if (*first >= size) return unsatisfiable;
  // Both ends are inclusive: for 1000 bytes, "bytes=900-5000" gives 900 to 999, which is 100
  // bytes. An open end arrives as the largest value and is cut the same way.
  return {ByteRange::Kind::Part, *first, std::min(last, size - 1)};
}

MediaResponse refused(int status) {
  MediaResponse response;
  response.status = status;
  return response;
}

}  // namespace

MediaResponse answer_media(const MediaScope& scope, std::string_view encoded_path,
                           std::optional<std::string_view> range_header) {
  const auto decoded = percent_decoded(encoded_path);
  if (!decoded) return refused(403);
  const auto file = scope.permitted(*decoded);
  if (!file) return refused(403);

  std::shared_ptr<const RegularFile> opened;
  try {
    opened = std::make_shared<const RegularFile>(*file, "", FinalLink::Refused);
  } catch (const FileOpenError& e) {
    return refused(e.code == EACCES || e.code == EPERM ? 403 : 404);
  }
  // The name may have been swapped between the check and the open.
  const auto real = opened->real_path();
  // holds takes the path as it stands and resolves nothing afresh; an opened file with no known
  // real path counts as outside.
  if (!real || !scope.holds(*real)) return refused(403);

  const auto size = opened->size();
  const auto range = parse_range(range_header, size);
  MediaResponse response;
  // The type follows the resolved name, so a link "a.mp3" to an HTML file is sent as plain bytes,
  // and nosniff keeps browsers from guessing another type.
  response.headers = {{"Content-Type", content_type_of(*file)},
                      {"Accept-Ranges", "bytes"},
                      {"X-Content-Type-Options", "nosniff"}};
  switch (range.kind) {
    case ByteRange::Kind::Whole:
      response.status = 200;
      response.file = opened;
      response.length = size;
      break;
    case ByteRange::Kind::Part:
      response.status = 206;
      response.file = opened;
      response.offset = range.first;
      response.length = range.last - range.first + 1;
      response.headers.emplace_back("Content-Range", "bytes " + std::to_string(range.first) + "-" +
                                                         std::to_string(range.last) + "/" + std::to_string(size));
      break;
    case ByteRange::Kind::Unsatisfiable:
      response.status = 416;
      response.headers.emplace_back("Content-Range", "bytes */" + std::to_string(size));
      break;
  }
  response.headers.emplace_back("Content-Length", std::to_string(response.length));
  return response;
}

}  // namespace quillmar::framework
