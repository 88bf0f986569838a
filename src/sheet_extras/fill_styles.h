#pragma once
// Which cell formats of an xlsx styles part paint their cells.
#include <vector>

#include "workbook_package/xml_reader.h"

namespace quillmar::sheet_extras {

// True when an fgColor element is white: rgb ending in FFFFFF (alpha ignored),
// theme 0 without a tint (or with a tint of 0 or unreadable), indexed 1 or 9.
bool is_white(workbook_package::XmlAttrs fg_color);

// For every cell-format index of the styles part at `stored`: whether its fill
// counts as coloured. An XML error ends the reading with what was gathered.
std::vector<bool> coloured_styles(const workbook_package::ZipPackage& package, const std::string& stored);

}  // namespace quillmar::sheet_extras
