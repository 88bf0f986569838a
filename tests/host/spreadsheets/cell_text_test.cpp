/*
 * Pins down how cell values become text and how number formats decide whether a number is a date,
 * an elapsed time or plain. The two small builders make date and elapsed values directly, so the
 * text tests do not depend on format detection, which has its own test at the end. Cases sit in
 * tables and use non-fatal checks, so one run shows every mismatch.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "spreadsheets/cell_text.h"
#include "spreadsheets/number_formats.h"

namespace quillmar::spreadsheets {
namespace {

// Starts from a plain number and changes only its kind, so the serial stays as given. date1904
// selects the day count that starts in 1904.
CellValue date(double v, bool date1904 = false) {
  CellValue value = CellValue::of_float(v);
  value.kind = CellValue::Kind::DateTime;
  value.date1904 = date1904;
  return value;
}

// The value is in days: 1.25 is 30 hours and prints as "30:00:00", not as a day and a time.
CellValue elapsed(double v) {
  CellValue value = CellValue::of_float(v);
  value.kind = CellValue::Kind::Elapsed;
  return value;
}

// Fractions round to ten places, so 0.00000000004 becomes "0". A serial below 1 prints as a time
// alone; 45000 + 3723/86400 adds 1 h 2 min 3 s to the date. The 1904 count lies 1462 days later,
// which moves 45000 from 2023-03-15 to 2027-03-16. Serials outside the supported dates fall back
// to the number. The literal before "b" is split because a hex escape would otherwise take the b
// as another digit.
TEST(CellToString, FollowsTheCellTable) {
  struct Case {
    const char* label;
    CellValue value;
    const char* text;
  } const cases[] = {
      {"integer", CellValue::of_integer(-42), "-42"},
      {"0.1 + 0.2", CellValue::of_float(0.1 + 0.2), "0.3"},
      {"12.0", CellValue::of_float(12.0), "12"},
      {"-3.0", CellValue::of_float(-3.0), "-3"},
      {"1e15", CellValue::of_float(1e15), "1000000000000000"},
      {"2.5e15", CellValue::of_float(2.5e15), "2500000000000000"},
      {"1e20 never in exponent form", CellValue::of_float(1e20), "100000000000000000000"},
      {"rounded to ten places", CellValue::of_float(1.00000000004), "1"},
      {"small fraction", CellValue::of_float(0.0000000001), "0.0000000001"},
      {"below ten places", CellValue::of_float(0.00000000004), "0"},
      {"plain fraction", CellValue::of_float(1234.5678), "1234.5678"},
      {"infinity", CellValue::of_float(std::numeric_limits<double>::infinity()), ""},
      {"NaN", CellValue::of_float(std::nan("")), ""},
      {"text trimmed", CellValue::of_text("  Night  "), "Night"},
      {"unicode white space trimmed", CellValue::of_text("\xC2\xA0\xE3\x80\x80word\xE2\x80\xA8\t"), "word"},
      {"inner space kept", CellValue::of_text(" a  b "), "a  b"},
      {"only white space", CellValue::of_text(" \xC2\xA0 "), ""},
      {"untrimmed text kept whole", CellValue::of_text("Night"), "Night"},
      {"wide space inside kept", CellValue::of_text("a\xE3\x80\x80" "b"), "a\xE3\x80\x80" "b"},
      {"wide space at the end trimmed", CellValue::of_text("Night\xE3\x80\x80"), "Night"},
      {"wide letters at both ends kept", CellValue::of_text("\xE6\x97\xA5 a \xE6\x97\xA5"), "\xE6\x97\xA5 a \xE6\x97\xA5"},
      {"one letter", CellValue::of_text("x"), "x"},
      {"a tab at the end trimmed", CellValue::of_text("Night\t"), "Night"},
      {"TRUE", CellValue::of_boolean(true), "TRUE"},
      {"FALSE", CellValue::of_boolean(false), "FALSE"},
      {"error", CellValue::of_error(), ""},
      {"empty", CellValue{}, ""},
      {"iso text unchanged", CellValue::of_iso_text(" 2023-03-15T00:00:00 "), " 2023-03-15T00:00:00 "},
      {"1.5 hours", elapsed(1.5 / 24), "1:30:00"},
      {"90 seconds", elapsed(90.0 / 86400), "1:30"},
      {"30 hours", elapsed(1.25), "30:00:00"},
      {"time 0.5", date(0.5), "12:00"},
      {"time 0.5 + 1 s", date(0.5 + 1.0 / 86400), "12:00:01"},
      {"midnight as a time", date(0), "0:00"},
      {"date 45000", date(45000), "2023-03-15"},
      {"date 45000.5", date(45000.5), "2023-03-15 12:00:00"},
      {"one-digit hours, minutes and seconds", date(45000 + 3723.0 / 86400), "2023-03-15 01:02:03"},
      {"a year before 1000 in four digits", date(-330543, true), "0999-01-01"},
      {"serial 1", date(1), "1900-01-01"},
      {"serial 59, before the fictitious leap day", date(59), "1900-02-28"},
      {"serial 61, after it", date(61), "1900-03-01"},
      {"1904 system", date(45000, true), "2027-03-16"},
      {"1904 day 1", date(1, true), "1904-01-02"},
      {"negative in 1900", date(-5), "-5"},
      {"beyond year 9999", date(3e6), "3000000"},
  };
  for (const auto& c : cases) EXPECT_EQ(cell_to_string(c.value), c.text) << c.label;
}

// The digits are the fewest that read back as the same double, then padded with zeros. 1E+23 is
// stored slightly below that value yet prints as 1 and 23 zeros. 9007199254740993 has no double of
// its own, so the literal is already ...992 before the call. The largest double gives 17 digits
// and 292 zeros.
TEST(CellToString, LargeAndSmallNumbersTakeTheShortestDigitsThatReadBack) {
  struct Case {
    double value;
    std::string text;
  } const cases[] = {
      {6.02214076E+23, "602214076000000000000000"},
      {-6.02214076E+23, "-602214076000000000000000"},
      {1E+23, "100000000000000000000000"},
      {1.5e15, "1500000000000000"},
      {9007199254740993.0, "9007199254740992"},
      {123456789012345678.0, "123456789012345680"},
      {1.7976931348623157e308, "17976931348623157" + std::string(292, '0')},
      {2.5e-5, "0.000025"},
      {-0.0000012345, "-0.0000012345"},
      {1e-10, "0.0000000001"},
      {0.1, "0.1"},
      {1234567.125, "1234567.125"},
      {123456.7, "123456.7"},
      {-98765.4321, "-98765.4321"},
  };
  for (const auto& c : cases) {
    const std::string text = cell_to_string(CellValue::of_float(c.value));
    EXPECT_EQ(text, c.text) << c.value;
    // Checked apart from the text, so a slip into exponent form is reported as such.
    EXPECT_EQ(text.find_first_of("eE"), std::string::npos) << c.value;
  }
}

// Letters count only where they are format codes: those in quotes, after a backslash or in a
// colour or locale bracket do not. So 0.00"days" is plain, and [$-409] leaves the date code behind
// it to decide. Hours or minutes in brackets mean elapsed time.
TEST(NumberFormats, TellDatesAndElapsedTimesFromPlainNumbers) {
  struct Case {
    const char* code;
    NumberFormatKind kind;
  } const cases[] = {
      {"yyyy-mm-dd", NumberFormatKind::DateTime},   {"m/d/yy h:mm", NumberFormatKind::DateTime},
      {"[h]:mm:ss", NumberFormatKind::Elapsed},     {"[mm]:ss", NumberFormatKind::Elapsed},
      {"[Red]0.00", NumberFormatKind::Plain},       {"[$-409]mmmm d, yyyy", NumberFormatKind::DateTime},
      {"General", NumberFormatKind::Plain},         {"0.00\"days\"", NumberFormatKind::Plain},
      {"#,##0 \\m", NumberFormatKind::Plain},       {"0%", NumberFormatKind::Plain},
      {"_(* #,##0_)", NumberFormatKind::Plain},     {"hh:mm AM/PM", NumberFormatKind::DateTime},
  };
  for (const auto& c : cases) EXPECT_EQ(format_code_kind(c.code), c.kind) << c.code;
  // Built-in formats are named by number alone, with no code text to examine, so they need their
  // own lookup.
  EXPECT_EQ(builtin_format_kind(14), NumberFormatKind::DateTime);
  EXPECT_EQ(builtin_format_kind(22), NumberFormatKind::DateTime);
  EXPECT_EQ(builtin_format_kind(46), NumberFormatKind::Elapsed);
  EXPECT_EQ(builtin_format_kind(0), NumberFormatKind::Plain);
  EXPECT_EQ(builtin_format_kind(10), NumberFormatKind::Plain);
}

}  // namespace
}  // namespace quillmar::spreadsheets
