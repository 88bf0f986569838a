#pragma once
// A stored number as the cell value its number format makes of it.
#include "spreadsheets/cell_value.h"
#include <cstdint>
#include <cstring>
#include <vector>

#include "spreadsheets/number_formats.h"

namespace quillmar::spreadsheets {

inline CellValue numeric_cell(double number, NumberFormatKind format, bool date1904) {
  CellValue value = CellValue::of_float(number);
  if (format == NumberFormatKind::DateTime) {
    value.kind = CellValue::Kind::DateTime;
    value.date1904 = date1904;
  } else if (format == NumberFormatKind::Elapsed) {
    value.kind = CellValue::Kind::Elapsed;
  }
  return value;
}

// The format of cell-format `index`, Plain when the workbook has no such format.
inline NumberFormatKind format_at(const std::vector<NumberFormatKind>& formats, std::uint64_t index) {
  return index < formats.size() ? formats[index] : NumberFormatKind::Plain;
}

// An RkNumber of the binary formats: a 30-bit integer or the top 30 bits of
// a double, either maybe divided by 100. Whole plain integers stay integers.
inline CellValue rk_cell(std::uint32_t rk, NumberFormatKind format, bool date1904) {
  const bool integer = rk & 2;
  if (integer && !(rk & 1) && format == NumberFormatKind::Plain) {
    return CellValue::of_integer(static_cast<std::int32_t>(rk) >> 2);
  }
  double value;
  if (integer) {
    value = static_cast<double>(static_cast<std::int32_t>(rk) >> 2);
  } else {
    const std::uint64_t bits = std::uint64_t{rk & 0xFFFFFFFCu} << 32;
    std::memcpy(&value, &bits, sizeof value);
  }
  return numeric_cell((rk & 1) ? value / 100 : value, format, date1904);
}

}  // namespace quillmar::spreadsheets
