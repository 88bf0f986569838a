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

  static CellValue of(Kind kind) { return {.kind = kind}; }
  static CellValue of_float(double v) { return {.kind = Kind::Float, .number = v}; }
  static CellValue of_integer(std::int64_t v) { return {.kind = Kind::Integer, .integer = v}; }
  static CellValue of_text(std::string_view t) { return {.kind = Kind::Text, .text = t}; }
  static CellValue of_iso_text(std::string_view t) { return {.kind = Kind::IsoText, .text = t}; }
  static CellValue of_boolean(bool b) { return {.kind = Kind::Boolean, .boolean = b}; }
  static CellValue of_error() { return of(Kind::Error); }
};

}  // namespace quillmar::spreadsheets
