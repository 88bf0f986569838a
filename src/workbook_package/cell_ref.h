#pragma once
// A1-style cell references.
#include <cstdint>
#include <optional>
#include <string_view>

namespace quillmar::workbook_package {

struct CellRef {
  std::uint32_t row;     // zero-based
  std::uint32_t column;  // zero-based
};

// Reads "A1", "$B$12", "aa7" or "C+3"; nothing for a missing or zero column
// or row or one beyond 32 bits, or anything else after the row digits.
std::optional<CellRef> parse_ref(std::string_view text);

}  // namespace quillmar::workbook_package
