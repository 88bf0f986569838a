#pragma once
// A cell value as a reader reports it, before it becomes the cell's text.
#include <cstdint>
#include <string_view>

namespace quillmar::spreadsheets {

struct CellValue {
  enum class Kind { Empty, Integer, Float, Text, Boolean, DateTime, Elapsed, IsoText, Error };

  Kind kind = Kind::Empty;
  std::int64_t integer = 0;
  double number = 0;       // Float, DateTime (serial days), Elapsed (days)
  bool boolean = false;
  std::string_view text;   // Text, IsoText; valid only during the call that hands it over
  bool date1904 = false;   // DateTime: the workbook counts days from 1904

  static CellValue of_float(double v) { return {Kind::Float, 0, v}; }
  static CellValue of_integer(std::int64_t v) { return {Kind::Integer, v}; }
  static CellValue of_text(std::string_view t) { return {Kind::Text, 0, 0, false, t}; }
  static CellValue of_iso_text(std::string_view t) { return {Kind::IsoText, 0, 0, false, t}; }
  static CellValue of_boolean(bool b) { return {Kind::Boolean, 0, 0, b}; }
  static CellValue of_error() { return {Kind::Error}; }
};

}  // namespace quillmar::spreadsheets
