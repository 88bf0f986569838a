/*
 * Parses a whole string as one number or returns nothing, so trailing characters, empty text and
 * out-of-range values are refused rather than partly read.
 */
#pragma once
// Strict number reading for values stored in workbook files.
#include <charconv>
#include <cstdint>
#include <optional>
#include <string_view>

namespace quillmar::spreadsheets {

// Takes no sign or spaces: "12" gives 12, while "-1", " 12" and "12a" give nothing.
inline std::optional<std::uint64_t> parse_unsigned(std::string_view text) {
  std::uint64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}

// from_chars accepts neither leading spaces nor a plus sign, so they are removed first: " +1.5 "
// gives 1.5.
inline std::optional<double> parse_double(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '+')) text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}

}  // namespace quillmar::spreadsheets
