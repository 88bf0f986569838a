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

  static CellValue of(Kind kind) {
    CellValue value;
    value.kind = kind;
    return value;
  }
  static CellValue of_float(double v) {
    CellValue value = of(Kind::Float);
    value.number = v;
    return value;
  }
  static CellValue of_integer(std::int64_t v) {
    CellValue value = of(Kind::Integer);
    value.integer = v;
    return value;
  }
  static CellValue of_text(std::string_view t) {
    CellValue value = of(Kind::Text);
    value.text = t;
    return value;
  }
  static CellValue of_iso_text(std::string_view t) {
    CellValue value = of(Kind::IsoText);
    value.text = t;
    return value;
  }
  static CellValue of_boolean(bool b) {
    CellValue value = of(Kind::Boolean);
    value.boolean = b;
    return value;
  }
  static CellValue of_error() { return of(Kind::Error); }
};

}  // namespace quillmar::spreadsheets
