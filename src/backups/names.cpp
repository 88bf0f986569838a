/*
 * Builds and reads the file names of copies. copy_name writes the time, the slug and an optional
 * reason between a fixed prefix and suffix, and parse_name takes the first two back out.
 */
#include "backups/names.h"

#include <charconv>

#include "backups/locations.h"

namespace quillmar::backups {
namespace {

std::optional<std::int64_t> parse_seconds(std::string_view piece) {
  if (!piece.empty() && piece.front() == '+') piece.remove_prefix(1);
  // from_chars accepts a minus sign but no plus, so the plus is dropped above and this digit test
  // turns away "-5" and "+-5".
  if (piece.empty() || piece.front() < '0' || piece.front() > '9') return std::nullopt;
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
  if (error != std::errc() || end != piece.data() + piece.size()) return std::nullopt;
  return value;
}

}  // namespace

bool is_copy_name(std::string_view name) {
  const std::string_view prefix = kCopyPrefix, suffix = kCopySuffix;
  // The length test guarantees that parse_name can cut off both ends.
  return name.size() >= prefix.size() + suffix.size() && name.starts_with(prefix) && name.ends_with(suffix);
}

ParsedName parse_name(std::string_view name) {
  if (!is_copy_name(name)) return {};
  std::string_view middle = name.substr(std::string_view(kCopyPrefix).size());
  middle.remove_suffix(std::string_view(kCopySuffix).size());

  const auto first_dash = middle.find('-');
  ParsedName parsed;
  // For "pemdro-tracks-1700000000-a1b2-before-restore.db" the seconds are 1700000000 and the
  // device is "a1b2". A slug must hold no hyphen, or only its first part would be read back.
  parsed.seconds = parse_seconds(middle.substr(0, first_dash));
  if (first_dash == std::string_view::npos) return parsed;
  std::string_view rest = middle.substr(first_dash + 1);
  const std::string_view device = rest.substr(0, rest.find('-'));
  // Copies written before slugs existed read "{seconds}-before-restore".
  if (!device.empty() && device != "before") parsed.device = device;
  return parsed;
}

std::string copy_name(std::int64_t seconds, std::string_view slug, const std::optional<std::string>& reason) {
  std::string name = kCopyPrefix + std::to_string(seconds < 0 ? 0 : seconds) + "-" + std::string(slug);
  if (reason) name += "-" + *reason;
  return name + kCopySuffix;
}

bool is_valid_reason(std::string_view reason) {
  if (reason.empty()) return false;
  for (char c : reason) {
    const bool allowed = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-';
    if (!allowed) return false;
  }
  return true;
}

}  // namespace quillmar::backups
