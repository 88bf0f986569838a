/*
 * Reads damaged, oversized and oddly built workbooks and compares the reader's error text, or the
 * rows it returns, with fixed expectations. The hostile fixtures come ready-made from
 * hostile_workbooks, while the last two tests take good SheetJS files, damage their bytes in
 * memory and write them to a temporary home before reading. read_error turns a CommandError into
 * text; other exceptions pass through it and fail the test.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "spreadsheets/workbook_fixtures.h"
#include "support/temp_home.h"

namespace quillmar::spreadsheets {
namespace {

using testing::hostile_workbooks;
using testing::read_recorded;
using testing::Rows;
using testing::rows_of;
using testing::sheetjs_workbooks;

// The reader's error text, or "" when the sheet was read.
std::string read_error(const std::filesystem::path& file, const std::string& sheet = "Sheet1") {
  try {
    read_recorded(file, sheet);
  } catch (const CommandError& error) {
    return error.what();
  }
  return "";
}

std::string bytes_of(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(HostileFiles, GiveAClearErrorWithinBoundedMemory) {
  struct Case {
    const char* file;
    const char* error;
  } const cases[] = {
      {"byte_bomb.xlsx", "The workbook is damaged: “xl/worksheets/sheet1.xml” unpacks to more than 1 GB."},
      {"cell_bomb.xlsx",
       "This sheet is too large to import: its cells reach A5000001, more than 5,000,000 cells. Copy the rows you "
       "need into a smaller sheet."},
      {"string_bomb.xlsx",
       "This sheet is too large to import: its cells hold more than 1 GB of text. Copy the rows you need into a "
       "smaller sheet."},
      {"far_cell.xlsx",
       "This sheet is too large to import: its cells reach XFD1048576, more than 5,000,000 cells. Copy the rows you "
       "need into a smaller sheet."},
      {"malformed.xlsx",
       "The workbook is damaged: “xl/worksheets/sheet1.xml” is not well-formed XML (line 1: mismatched tag)."},
      {"entities.xlsx",
       "The workbook is damaged: “xl/worksheets/sheet1.xml” declares a document type, which workbooks never do."},
      {"lying_record.xlsb", "The workbook is damaged: “xl/workbook.bin” ends in the middle of a record."},
      {"huge_record.xlsb", "The workbook is damaged: a record in “xl/workbook.bin” claims 209715200 bytes."},
      {"lying_string.xlsb", "The workbook is damaged: a record in the workbook part is shorter than its contents."},
      {"short_cell.xlsb", "The workbook is damaged: a record in a sheet part is shorter than its contents."},
  };
  // The text must match exactly, part names and numbers included. A5000001 is one cell past the
  // limit in a single column, and XFD1048576 spans 16,384 columns by 1,048,576 rows, about 17
  // billion cells.
  for (const auto& c : cases) EXPECT_EQ(read_error(hostile_workbooks() / c.file), c.error) << c.file;
}

TEST(HostileFiles, AUsedRangeClaimingXfd1048576IsCutToTheLastValue) {
  // Only cells with values set the size: a in A1 and 2 in B2 give two rows of two, whatever range
  // the sheet claims.
  EXPECT_EQ(rows_of(read_recorded(hostile_workbooks() / "huge_range.xlsx", "Sheet1").data.grid),
            (Rows{{"a", ""}, {"", "2"}}));
  EXPECT_EQ(rows_of(read_recorded(hostile_workbooks() / "good.xlsb", "Sheet1").data.grid), (Rows{{"7"}}));
}

TEST(HostileFiles, APartNamedOutsideThePackageIsNeverReached) {
  const auto file = hostile_workbooks() / "dot_dot.xlsx";
  // Listing still shows Escape; the failure comes only when its cells are read, and Good stays
  // readable beside it.
  EXPECT_EQ(list_sheets(file.string()).sheets, (std::vector<std::string>{"Good", "Escape"}));
  EXPECT_EQ(rows_of(read_recorded(file, "Good").data.grid), (Rows{{"a"}}));
  EXPECT_EQ(read_error(file, "Escape"), "The workbook is damaged: the cells of sheet “Escape” are missing.");
}

TEST(HostileFiles, OdsRepeatsCoveredCellsAndEmptyTrailingRows) {
  const auto file = hostile_workbooks() / "features.ods";
  EXPECT_EQ(list_sheets(file.string()).sheets, std::vector<std::string>{"Shown"});
  // A repeated row appears twice, runs of spaces and line breaks inside a text survive, and the
  // duration keeps its written form. Shorter rows are padded to the four columns of the first.
  EXPECT_EQ(rows_of(read_recorded(file, "Shown").data.grid),
            (Rows{{"r", "r", "r", "PT01H30M00S"}, {"2", "", "a   b\nsecond", ""}, {"2", "", "a   b\nsecond", ""}}));
}

TEST(TruncatedAndCorruptFiles, NeverCrashTheReader) {
  quillmar::testing::TempHome home;
  for (const char* name : {"table.xlsx", "table.xlsb", "table.xls", "table.ods", "long.xls", "long.xlsb"}) {
    const std::string whole = bytes_of(sheetjs_workbooks() / name);
    const std::string extension = std::filesystem::path(name).extension().string();
    const auto broken = home.root() / ("broken" + extension);
    // substr keeps the whole text when the cut lies past its end, so the fixtures must be longer
    // than 600 bytes for the second cut to damage them.
    for (std::size_t cut : {whole.size() / 2, std::size_t{600}, std::size_t{10}}) {
      quillmar::testing::write_file(broken, whole.substr(0, cut));
      EXPECT_NE(read_error(broken, name[0] == 'l' ? "Long" : "Tracks"), "") << name << " cut at " << cut;
    }
    // Every 61st byte overwritten in turn: a result or a clear error, nothing else.
    for (std::size_t at = 0; at < whole.size(); at += 61) {
      // Starting from a fresh copy keeps the damage to one byte per round. Inverting all eight
      // bits guarantees a change, for example 0x50 becomes 0xAF.
      std::string damaged = whole;
      damaged[at] = static_cast<char>(~damaged[at]);
      quillmar::testing::write_file(broken, damaged);
      // Either outcome passes, because a changed byte need not affect what is read; another type
      // of exception would escape and fail the test.
      try {
        list_sheets(broken.string());
        read_recorded(broken, name[0] == 'l' ? "Long" : "Tracks");
      } catch (const CommandError&) {
      }
    }
  }
}

// A BIFF8 sheet record whose length runs past the stream.
TEST(TruncatedAndCorruptFiles, XlsRecordWithALyingLength) {
  quillmar::testing::TempHome home;
  std::string bytes = bytes_of(sheetjs_workbooks() / "table.xls");
  // The length is given because the second byte is zero and would otherwise end the string early.
  const std::string sheet_record("\x85\x00", 2);
  const auto at = bytes.find(sheet_record);
  // Stop when nothing matched, since npos + 2 would wrap round to index 1.
  ASSERT_NE(at, std::string::npos);
  // The length follows the two-byte record type, low byte first: F0 FF reads as 0xFFF0, or 65,520
  // bytes.
  bytes[at + 2] = '\xF0';
  bytes[at + 3] = '\xFF';
  const auto file = home.root() / "lying.xls";
  quillmar::testing::write_file(file, bytes);
  EXPECT_EQ(read_error(file, "Tracks"),
            "The workbook is damaged: a record in the workbook stream is longer than the stream.");
}

}  // namespace
}  // namespace quillmar::spreadsheets
