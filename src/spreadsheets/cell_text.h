#pragma once
// The text a cell shows in the import grid.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "spreadsheets/cell_value.h"
#include "spreadsheets/plain_buffer.h"

namespace quillmar::spreadsheets {

// Numbers rounded to 10 decimals, whole numbers without a point, otherwise
// the shortest text that reads back as the same double, never in exponent
// form; texts trimmed of Unicode white space; TRUE/FALSE; elapsed times as
// h:mm:ss or m:ss; times of day as h:mm or h:mm:ss; dates as %Y-%m-%d with
// " %H:%M:%S" unless exactly midnight; errors and empty cells as "".
std::string cell_to_string(const CellValue& value);
// The same text appended to `out`, for readers that gather many cells.
void append_cell_text(const CellValue& value, PlainBuffer<char>& out);

// The floating-point rule alone ("" for infinities and NaN).
std::string format_number(double value);

// `text` without Unicode White_Space at either end.
std::string_view trim_white_space(std::string_view text);

struct CivilDateTime {
  std::int64_t year;
  unsigned month, day, hour, minute, second;
  bool midnight;  // no time of day at all, to the millisecond
};

// A serial day number as a calendar date in the 1900 system (with its
// fictitious 29 February 1900) or the 1904 one; nothing outside years 0 to 9999
// or before day 0 of the 1900 system.
std::optional<CivilDateTime> serial_to_date_time(double serial, bool date1904);

}  // namespace quillmar::spreadsheets
