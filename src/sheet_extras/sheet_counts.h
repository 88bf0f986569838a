#pragma once
// How many cells of one xlsx or xlsm sheet carry a hyperlink and how many are
// coloured. Tolerant: what cannot be found or read counts as nothing.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quillmar::sheet_extras {

struct SheetCounts {
  std::uint64_t links = 0;
  std::uint64_t colored = 0;
};

// Opens the package at `path` on its own and streams the parts of the sheet
// named `sheet` (compared byte for byte): the root and workbook relationships,
// the workbook, the styles and the sheet. Nothing when the file is not a zip
// archive, the workbook or the sheet cannot be found, or the sheet part is not
// well-formed; a missing or damaged styles part only leaves cells uncoloured.
std::optional<SheetCounts> count_inner(const std::string& path, const std::string& sheet);

// True when "hyperlink(" occurs in `formula`, ASCII letters in any case.
bool has_hyperlink_call(std::string_view formula);

}  // namespace quillmar::sheet_extras
