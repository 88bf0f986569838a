/*
 * Turns a cell value into its display text by appending to a caller's buffer. append_cell_text
 * picks the form by kind: numbers go through append_number, elapsed times and times of day through
 * whole seconds, and dates through serial_to_date_time, which splits a serial into calendar
 * fields. Values outside the range of the date or elapsed forms fall back to the plain number.
 * cell_to_string and format_number wrap the same code with a buffer of their own, so their results
 * agree with the appended text.
 */
#include "spreadsheets/cell_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>
#include <string_view>

namespace quillmar::spreadsheets {
namespace {

bool is_white_space(char32_t cp) {
  return (cp >= 0x09 && cp <= 0x0D) || cp == 0x20 || cp == 0x85 || cp == 0xA0 || cp == 0x1680 ||
         (cp >= 0x2000 && cp <= 0x200A) || cp == 0x2028 || cp == 0x2029 || cp == 0x202F || cp == 0x205F ||
         cp == 0x3000;
}

// Length of the UTF-8 sequence starting at `lead` (1 for stray bytes).
std::size_t sequence_length(unsigned char lead) {
  if (lead >= 0xF0) return 4;
  if (lead >= 0xE0) return 3;
  if (lead >= 0xC0) return 2;
  return 1;
}

// The caller must ensure that `length` bytes are there from `at` on. The mask keeps the payload
// bits of the lead byte, 0x1F for two bytes, 0x0F for three, 0x07 for four: C2 A0 gives (2 << 6) |
// 0x20 = 0xA0.
char32_t decode_at(std::string_view text, std::size_t at, std::size_t length) {
  const auto lead = static_cast<unsigned char>(text[at]);
  if (length == 1) return lead;
  char32_t cp = lead & (0x7F >> length);
  for (std::size_t i = 1; i < length; ++i) cp = (cp << 6) | (static_cast<unsigned char>(text[at + i]) & 0x3F);
  return cp;
}

std::int64_t round_half_away(double value) { return static_cast<std::int64_t>(std::llround(value)); }

std::string two_digits(std::int64_t value) {
  char buffer[8];
  std::snprintf(buffer, sizeof buffer, "%02lld", static_cast<long long>(value));
  return buffer;
}

// Hours are not wrapped at a day: 1.5 days are 129600 seconds, shown as 36:00:00. Below an hour
// the hour part is left out, so 0.001 days, rounded to 86 seconds, gives 1:26.
std::string elapsed_text(double days) {
  const std::int64_t s = round_half_away(days * 86400.0);
  const std::int64_t h = s / 3600, m = (s % 3600) / 60, sec = s % 60;
  if (s >= 3600) return std::to_string(h) + ":" + two_digits(m) + ":" + two_digits(sec);
  return std::to_string(m) + ":" + two_digits(sec);
}

// 0.75 gives 18:00; seconds appear only when they are not zero.
std::string time_of_day_text(double days) {
  const std::int64_t s = round_half_away(days * 86400.0);
  const std::int64_t h = s / 3600, m = (s % 3600) / 60, sec = s % 60;
  std::string text = std::to_string(h) + ":" + two_digits(m);
  if (sec > 0) text += ":" + two_digits(sec);
  return text;
}

// Days since 1970-01-01 → civil date (Howard Hinnant's algorithm).
void civil_from_days(std::int64_t z, std::int64_t& y, unsigned& m, unsigned& d) {
  // Counts from 1 March of year 0, so that a leap day falls at the end of its year, and splits the
  // days into eras of 400 years, 146097 days each. The adjustment for negative values makes the
  // division round down.
  z += 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const auto doe = static_cast<unsigned>(z - era * 146097);
  // Year within the era, with the leap days taken out before dividing by 365. For 1970-01-01, doe
  // is 135080 and yoe 369, which gives 1969, as January still belongs to the year begun in March.
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  y = static_cast<std::int64_t>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  // Five months from March on span 153 days. In the same example doy is 306, so mp is 10, the day
  // 1 and the month January; the last step raises the year to 1970.
  const unsigned mp = (5 * doy + 2) / 153;
  d = doy - (153 * mp + 2) / 5 + 1;
  m = mp < 10 ? mp + 3 : mp - 9;
  if (m <= 2) ++y;
}

// `value` (below 10^width) as `width` digits, zeros in front; four at most.
void append_digits(PlainBuffer<char>& out, unsigned value, std::size_t width) {
  char digits[4];
  for (std::size_t i = width; i-- > 0; value /= 10) digits[i] = static_cast<char>('0' + value % 10);
  out.append(digits, width);
}

}  // namespace

std::string_view trim_white_space(std::string_view text) {
  // Most texts start and end in a printable ASCII character: nothing to
  // trim. The last four bytes being ASCII, no sequence reaches into the last.
  const auto printable = [](char c) { return c > 0x20 && c < 0x7F; };
  if (!text.empty() && printable(text.front()) && printable(text.back()) &&
      std::all_of(text.end() - static_cast<std::ptrdiff_t>(std::min<std::size_t>(text.size(), 4)), text.end(),
                  [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
    return text;
  }
  // `begin` at the text's size marks that nothing but white space was met so far; a text that
  // stays so yields an empty view. `end` moves past each other character, so inner white space is
  // kept.
  std::size_t begin = text.size(), end = 0;
  for (std::size_t i = 0; i < text.size();) {
    std::size_t length = sequence_length(static_cast<unsigned char>(text[i]));
    // A sequence cut off by the end of the text is taken as a single byte, so decode_at does not
    // read beyond it.
    if (i + length > text.size()) length = 1;
    const bool white = is_white_space(decode_at(text, i, length));
    if (!white) {
      if (begin == text.size()) begin = i;
      end = i + length;
    }
    i += length;
  }
  return begin < end ? text.substr(begin, end - begin) : std::string_view();
}

namespace {

void append_number(double value, PlainBuffer<char>& out) {
  if (!std::isfinite(value)) return;
  // Rounding to ten places clears noise such as 0.1 + 0.2; where a double has
  // no ten places left to round (from about 9e5 up) it would only add noise.
  constexpr double kRoundable = 9007199254740992.0 / 1e10;
  const double rounded = std::fabs(value) < kRoundable ? std::round(value * 1e10) / 1e10 : value;
  char buffer[32];
  // Below 1e15 the cast to an integer is exact. It also drops the sign of a negative zero, so
  // -1e-11, rounded to -0, shows as 0.
  if (std::fabs(rounded) < 1e15 && rounded == std::trunc(rounded)) {
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, static_cast<std::int64_t>(rounded));
    out.append(buffer, static_cast<std::size_t>(result.ptr - buffer));
    return;
  }
  // The fewest significant digits that read back as the same double, then
  // written out in full: fixed notation would print a large double's exact
  // binary value (1e23 as 99999999999999991611392).
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, rounded, std::chars_format::scientific);
  const std::string_view text(buffer, static_cast<std::size_t>(result.ptr - buffer));
  const std::size_t e = text.find('e');
  std::string_view mantissa = text.substr(0, e);
  int exponent = 0;
  // from_chars accepts a minus but no plus sign, so a plus is stepped over.
  std::from_chars(text.data() + e + 1 + (text[e + 1] == '+'), text.data() + text.size(), exponent);
  if (mantissa.front() == '-') {
    out.push_back('-');
    mantissa.remove_prefix(1);
  }
  std::string digits;
  for (char c : mantissa)
    if (c != '.') digits += c;
  // The decimal point stands after `point` digits of `digits`.
  const int point = exponent + 1;
  // 1.25e-03 has the digits 125 and point -2: "0.", two zeros, then 125 give 0.00125.
  if (point <= 0) {
    out.append("0.");
    out.append(static_cast<std::size_t>(-point), '0');
    out.append(digits);
  } else if (static_cast<std::size_t>(point) >= digits.size()) {
    // 1e+23 has one digit and point 24, so 23 zeros follow it.
    out.append(digits);
    out.append(static_cast<std::size_t>(point) - digits.size(), '0');
  } else {
    // 1.25e+01 has point 2, which splits 125 into 12.5.
    out.append(std::string_view(digits).substr(0, static_cast<std::size_t>(point)));
    out.push_back('.');
    out.append(std::string_view(digits).substr(static_cast<std::size_t>(point)));
  }
}

void append_date_time(const CellValue& value, PlainBuffer<char>& out) {
  const auto date = serial_to_date_time(value.number, value.date1904);
  if (!date) {
    // A serial without a calendar date is shown as its number rather than left blank.
    append_number(value.number, out);
    return;
  }
  // serial_to_date_time keeps to years 0 to 9999.
  append_digits(out, static_cast<unsigned>(date->year), 4);
  out.push_back('-');
  append_digits(out, date->month, 2);
  out.push_back('-');
  append_digits(out, date->day, 2);
  if (date->midnight) return;
  out.push_back(' ');
  append_digits(out, date->hour, 2);
  out.push_back(':');
  append_digits(out, date->minute, 2);
  out.push_back(':');
  append_digits(out, date->second, 2);
}

}  // namespace

std::string format_number(double value) {
  PlainBuffer<char> out;
  append_number(value, out);
  return std::string(text_of(out));
}

std::optional<CivilDateTime> serial_to_date_time(double serial, bool date1904) {
  if (!std::isfinite(serial)) return std::nullopt;
  // Days from 1970-01-01 to the day each system counts from.
  constexpr std::int64_t k1899_12_30 = -25569;
  constexpr std::int64_t k1904_01_01 = -24107;
  std::int64_t epoch = k1904_01_01;
  if (!date1904) {
    // Tested before the shift below, which would turn -0.5 into a valid 0.5. With the shift,
    // serial 1 becomes 2 and gives 1900-01-01; 61 is left as it is and gives 1900-03-01.
    if (serial < 0) return std::nullopt;
    // Serials below 60 sit before the fictitious 29 February 1900.
    if (serial < 60) serial += 1;
    epoch = k1899_12_30;
  }
  // Keeps the millisecond count far inside 64 bits, at most about 2.6e14.
  if (std::fabs(serial) > 3.0e6) return std::nullopt;
  const std::int64_t millis = round_half_away(serial * 86400000.0);
  std::int64_t days = millis / 86400000;
  std::int64_t rest = millis % 86400000;
  // Division truncates towards zero, so a negative 1904 serial borrows a day: -0.25 leaves rest
  // -21600000, which becomes 64800000 on the day before, 1903-12-31 at 18:00.
  if (rest < 0) {
    rest += 86400000;
    --days;
  }
  CivilDateTime out{};
  civil_from_days(epoch + days, out.year, out.month, out.day);
  if (out.year < 0 || out.year > 9999) return std::nullopt;
  const std::int64_t seconds = rest / 1000;
  out.hour = static_cast<unsigned>(seconds / 3600);
  out.minute = static_cast<unsigned>((seconds % 3600) / 60);
  out.second = static_cast<unsigned>(seconds % 60);
  // Tested on milliseconds, not on the whole seconds above: 400 ms past midnight still shows a
  // time, 00:00:00.
  out.midnight = rest == 0;
  return out;
}

void append_cell_text(const CellValue& value, PlainBuffer<char>& out) {
  using Kind = CellValue::Kind;
  switch (value.kind) {
    case Kind::Integer: {
      char buffer[24];
      out.append(buffer, static_cast<std::size_t>(std::to_chars(buffer, buffer + sizeof buffer, value.integer).ptr - buffer));
      return;
    }
    case Kind::Float: append_number(value.number, out); return;
    case Kind::Text: out.append(trim_white_space(value.text)); return;
    case Kind::Boolean: out.append(std::string_view(value.boolean ? "TRUE" : "FALSE")); return;
    case Kind::Elapsed:
      // The limit keeps the seconds, at most 8.64e16, within the 64-bit integer that elapsed_text
      // rounds to.
      if (!std::isfinite(value.number) || std::fabs(value.number) > 1e12) {
        append_number(value.number, out);
      } else {
        out.append(elapsed_text(value.number));
      }
      return;
    case Kind::DateTime:
      // A serial within day 0 is a time without a date, so it never reaches the calendar: 0 shows
      // as 0:00.
      if (value.number >= 0 && value.number < 1) {
        out.append(time_of_day_text(value.number));
      } else {
        append_date_time(value, out);
      }
      return;
    // Passed on as it stands, without the trimming that Text gets.
    case Kind::IsoText: out.append(value.text); return;
    case Kind::Error:
    case Kind::Empty: return;
  }
}

std::string cell_to_string(const CellValue& value) {
  PlainBuffer<char> out;
  append_cell_text(value, out);
  return std::string(text_of(out));
}

}  // namespace quillmar::spreadsheets
