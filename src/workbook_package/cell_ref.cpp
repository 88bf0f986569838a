/*
 * Reads a cell reference in one pass from left to right, letters first and then digits, and gives
 * up at the first character that doesn't fit.
 */
#include "workbook_package/cell_ref.h"

#include <limits>

namespace quillmar::workbook_package {

std::optional<CellRef> parse_ref(std::string_view text) {
  constexpr std::uint64_t kMax = std::numeric_limits<std::uint32_t>::max();
  std::size_t i = 0;
  while (i < text.size() && text[i] == '$') ++i;
  std::uint64_t column = 0;
  for (; i < text.size(); ++i) {
    char c = text[i];
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (c < 'A' || c > 'Z') break;
    // Letters act as base-26 digits worth 1 to 26, so "AA" gives 1 * 26 + 1 = 27, returned as
    // zero-based column 26.
    column = column * 26 + static_cast<std::uint64_t>(c - 'A' + 1);
    // Checking after each letter keeps the 64-bit sum from wrapping on long input.
    if (column > kMax) return std::nullopt;
  }
  while (i < text.size() && text[i] == '$') ++i;
  if (i < text.size() && text[i] == '+') ++i;
  if (i == text.size()) return std::nullopt;
  std::uint64_t row = 0;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c < '0' || c > '9') return std::nullopt;
    row = row * 10 + static_cast<std::uint64_t>(c - '0');
    if (row > kMax) return std::nullopt;
  }
  if (row == 0 || column == 0) return std::nullopt;
  return CellRef{static_cast<std::uint32_t>(row - 1), static_cast<std::uint32_t>(column - 1)};
}

}  // namespace quillmar::workbook_package
