/*
 * Reads three-part version texts into arrays of numbers and compares those. Text that does not
 * parse yields none, and a comparison with none is false.
 */
#include "framework/release_version.h"

#include <charconv>

namespace quillmar::framework {
namespace {

std::string_view trimmed(std::string_view text) {
  constexpr std::string_view kBlank = " \t\r\n\f\v";
  const auto first = text.find_first_not_of(kBlank);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kBlank) - first + 1);
}

std::optional<std::uint64_t> read_part(std::string_view part) {
  // from_chars takes no plus sign, so one is removed here; a second fails the digit check.
  if (part.starts_with('+')) part.remove_prefix(1);
  if (part.empty()) return std::nullopt;
  for (char c : part) {
    if (c < '0' || c > '9') return std::nullopt;
  }
  std::uint64_t value = 0;
  const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
  // Digits past 64 bits end here as a range error.
  if (error != std::errc() || end != part.data() + part.size()) return std::nullopt;
  return value;
}

}  // namespace

std::optional<ReleaseVersion> read_release_version(std::string_view text) {
  text = trimmed(text);
  ReleaseVersion version{};
  for (std::size_t index = 0; index < version.size(); ++index) {
    const auto dot = text.find('.');
    const bool last = index + 1 == version.size();
    if (last != (dot == std::string_view::npos)) return std::nullopt;
    const auto part = read_part(last ? text : text.substr(0, dot));
    if (!part) return std::nullopt;
    version[index] = *part;
    if (!last) text.remove_prefix(dot + 1);
  }
  return version;
}

bool is_newer_release(std::string_view candidate, std::string_view running) {
  const auto a = read_release_version(candidate), b = read_release_version(running);
  // Arrays compare part by part as numbers, so 1.10.0 is higher than 1.9.9.
  return a && b && *a > *b;
}

}  // namespace quillmar::framework
