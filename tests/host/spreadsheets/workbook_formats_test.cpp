/*
 * Checks that the same sheets, saved in five workbook formats, read back as the same text, and
 * pins down where the formats differ. The tests on files build a path, read it through
 * read_recorded or list_sheets and compare the grid, the counts, the stages or the error text. The
 * closing tests need no files: they call is_xlsx_family, visible_sheet_names, apply_merges and
 * GridCollector directly with values built in memory.
 */
#include <gtest/gtest.h>

#include "spreadsheets/workbook_fixtures.h"
#include "support/failure.h"

namespace quillmar::spreadsheets {
namespace {

using testing::read_recorded;
using testing::Rows;
using testing::rows_of;
using testing::sheetjs_workbooks;
using testing::Stage;

const char* const kExcelFormats[] = {"xlsx", "xlsm", "xlsb", "xls"};
const char* const kAllFormats[] = {"xlsx", "xlsm", "xlsb", "xls", "ods"};

std::filesystem::path workbook(const std::string& base, const std::string& extension) {
  return sheetjs_workbooks() / (base + "." + extension);
}

// The expected text of sheet Tracks, its header row included. 1:30:00 is an hour and a half while
// 1:30 is ninety seconds. 1900-02-28 and 1900-03-01 lie on either side of the 29 February 1900
// that Excel numbers although that day never existed.
const Rows kTable = {
    {"Title", "Number", "When", "Length", "Live"},
    {"Night Drive", "0.3", "2023-03-15", "1:30:00", "TRUE"},
    {"Ночь", "12", "2023-03-15 12:00:00", "1:30", "FALSE"},
    {"Café Noir", "1000000000000000", "12:00", "12:00:01", ""},
    {"neg", "-3", "1900-03-01", "1900-02-28", "1234.5678"},
};

TEST(WorkbookFormats, TheSameTableReadsBackFromEveryExcelFormat) {
  for (const char* format : kExcelFormats) {
    const auto read = read_recorded(workbook("table", format), "Tracks");
    EXPECT_EQ(rows_of(read.data.grid), kTable) << format;
    EXPECT_EQ(read.data.name, "Tracks");
  }
}

// SheetJS writes ods dates and durations as plain numbers (their formats are
// not carried), so those columns read as numbers; the rest matches.
TEST(WorkbookFormats, OdsGivesTheSameTextsNumbersAndBooleans) {
  const Rows rows = rows_of(read_recorded(workbook("table", "ods"), "Tracks").data.grid);
  // A fatal check, because the loop below indexes kTable with the same row numbers.
  ASSERT_EQ(rows.size(), kTable.size());
  for (std::size_t r = 0; r < rows.size(); ++r) {
    for (std::size_t c : {0u, 1u, 4u}) EXPECT_EQ(rows[r][c], kTable[r][c]) << "row " << r << " column " << c;
  }
  // 45000 is the day number of 2023-03-15. The 1:30 below it is 90 of a day's 86,400 seconds,
  // 0.00104166 and so on, rounded to ten decimals.
  EXPECT_EQ(rows[1][2], "45000");
  EXPECT_EQ(rows[2][3], "0.0010416667");
}

TEST(WorkbookFormats, ListsVisibleSheetsOrAllWhenNoneIsVisible) {
  for (const char* format : kExcelFormats) {
    const auto info = list_sheets(workbook("table", format).string());
    EXPECT_EQ(info.sheets, std::vector<std::string>{"Tracks"}) << format;
    // The reported size is that of the file on disk, not of its unpacked contents.
    EXPECT_EQ(info.bytes, std::filesystem::file_size(workbook("table", format))) << format;
    // Leaving out hidden sheets would empty this list, so both names are returned.
    EXPECT_EQ(list_sheets(workbook("all_hidden", format).string()).sheets, (std::vector<std::string>{"One", "Two"}))
        << format;
  }
}

// SheetJS leaves the 1904 flag out of xlsb; a hand-made xlsb covers it.
TEST(WorkbookFormats, Dates1904CountFromThe1904Epoch) {
  for (const char* format : {"xlsx", "xlsm", "xls"}) {
    // Day 0 of this system is 1 January 1904, so 1904-01-02 is day 1. The same number lands 1,462
    // days later than in the 1900 system: day 45000 is 2027-03-16 here and 2023-03-15 there.
    EXPECT_EQ(rows_of(read_recorded(workbook("dates1904", format), "Dates").data.grid),
              (Rows{{"2027-03-16", "1904-01-02", "6:00"}}))
        << format;
  }
  // Elapsed hours run past 24 instead of wrapping to a time of day: 30:00:00 is a day and a
  // quarter.
  EXPECT_EQ(rows_of(read_recorded(testing::hostile_workbooks() / "dates1904.xlsb", "Sheet1").data.grid),
            (Rows{{"2027-03-16", "1904-01-02", "30:00:00"}}));
}

TEST(WorkbookFormats, MergedAreasAreFilledForXlsxAndXlsmOnly) {
  for (const char* format : kAllFormats) {
    const auto data = read_recorded(workbook("merged", format), "Merged").data;
    const Rows rows = rows_of(data.grid);
    // The checks below index rows 0 to 2, so a shorter grid must stop the test here.
    ASSERT_EQ(rows.size(), 3u) << format;
    const bool filled = std::string(format) == "xlsx" || std::string(format) == "xlsm";
    EXPECT_EQ(data.unmerged, filled ? 2u : 0u) << format;
    // B1 and C1 take the X of A1 in xlsx and xlsm; the other formats leave both empty and report a
    // count of 0.
    const std::string expected_b1 = filled ? "X" : "";
    EXPECT_EQ(rows[0], (std::vector<std::string>{"X", expected_b1, expected_b1, "", "", ""})) << format;
    // A merged area whose first cell is empty has nothing to copy, so its cells stay empty in
    // every format.
    EXPECT_EQ(rows[1], (std::vector<std::string>{"", "", "", "", "", "f"})) << format << ": empty anchor";
    // Text that a covered cell already holds is kept rather than overwritten.
    if (std::string(format) != "ods") EXPECT_EQ(rows[2][1], "own") << format << " (SheetJS drops it from ods)";
  }
}

TEST(WorkbookFormats, AGridIsAnchoredAtA1) {
  for (const char* format : kAllFormats) {
    // The data starts at C3, and the two empty rows and columns before it are kept. Grid indices
    // therefore match sheet positions, with C3 at row 2, column 2.
    EXPECT_EQ(rows_of(read_recorded(workbook("offset", format), "Offset").data.grid),
              (Rows{{"", "", "", ""}, {"", "", "", ""}, {"", "", "a", "b"}, {"", "", "1", "2"}}))
        << format;
  }
}

TEST(WorkbookFormats, StagesOfAnEmptyAndOfALongSheet) {
  for (const char* format : kAllFormats) {
    const auto empty = read_recorded(workbook("empty", format), "Empty");
    EXPECT_EQ(empty.data.grid.rows(), 0u) << format;
    // No converting stage is reported when there are no rows to convert.
    EXPECT_EQ(empty.stages, (std::vector<Stage>{{"opening", 0, 0}, {"parsing", 0, 0}, {"done", 0, 0}})) << format;

    const auto long_sheet = read_recorded(workbook("long", format), "Long");
    // Converting is reported at the start and at every 500 rows, so 1,200 rows give 0, 500 and
    // 1000; the full count arrives with done.
    EXPECT_EQ(long_sheet.stages, (std::vector<Stage>{{"opening", 0, 0},
                                                     {"parsing", 0, 0},
                                                     {"converting", 0, 1200},
                                                     {"converting", 500, 1200},
                                                     {"converting", 1000, 1200},
                                                     {"done", 1200, 1200}}))
        << format;
    EXPECT_EQ(long_sheet.data.grid.at(1199, 1), "row 1199") << format;
  }
}

TEST(WorkbookFormats, LinksAreCountedForXlsxAndXlsm) {
  for (const char* format : {"xlsx", "xlsm"}) {
    const auto data = read_recorded(workbook("links", format), "Links").data;
    EXPECT_EQ(data.links, 5u) << format;
    EXPECT_EQ(data.colored, 0u) << format;
    // Being counted as a link does not change the cell, which still reads as its own text.
    EXPECT_EQ(data.grid.at(5, 0), "link 4") << format;
  }
}

TEST(WorkbookFormats, FailuresCarryTheReadersText) {
  // A read that succeeds yields kNoFailure, which matches none of the texts below, so a missing
  // error fails the test.
  auto error_of = [](const std::filesystem::path& file, const std::string& sheet) {
    return quillmar::testing::failure_of([&] { read_recorded(file, sheet); });
  };
  for (const char* format : kAllFormats) {
    EXPECT_EQ(error_of(workbook("table", format), "Nope"), "There is no sheet named “Nope” in this workbook.")
        << format;
  }
  EXPECT_EQ(error_of(sheetjs_workbooks() / "table.csv", "table.csv"), "Cannot detect file format");
  EXPECT_EQ(error_of(sheetjs_workbooks() / "missing.xlsx", "Sheet1"), "Cannot open the file: No such file or directory");
  EXPECT_EQ(error_of(sheetjs_workbooks() / "missing.xls", "Sheet1"), "Cannot open the file: No such file or directory");
}

TEST(IsXlsxFamily, LooksAtTheLastExtensionOnly) {
  // Letter case is ignored and a dot in a directory name does not count. A name without a dot has
  // no extension even when it is spelled xlsx, and a stray byte before the letters prevents a
  // match.
  EXPECT_TRUE(is_xlsx_family("/a/b/Book.XLSX"));
  EXPECT_TRUE(is_xlsx_family("x.xlsm"));
  EXPECT_FALSE(is_xlsx_family("/a/b.xlsx/book"));
  EXPECT_FALSE(is_xlsx_family("book.xlsb"));
  EXPECT_FALSE(is_xlsx_family("xlsx"));
  EXPECT_FALSE(is_xlsx_family("book.\xFFxlsx"));
}

TEST(VisibleSheetNames, LeavesHiddenOutUnlessAllAre) {
  // VeryHidden is treated like Hidden, and one visible sheet is enough to leave both out.
  EXPECT_EQ(visible_sheet_names({{"a", Visibility::Hidden}, {"b", Visibility::Visible}, {"c", Visibility::VeryHidden}}),
            std::vector<std::string>{"b"});
  EXPECT_EQ(visible_sheet_names({{"a", Visibility::Hidden}, {"c", Visibility::VeryHidden}}),
            (std::vector<std::string>{"a", "c"}));
}

TEST(ApplyMerges, FillsOnlyEmptyCellsInsideTheGrid) {
  Grid grid{2, 3, {"X", "", "own", "", "", ""}};
  // An area gives its first row, first column, last row and last column, both ends included. The
  // first one runs past the 2 by 3 grid and is cut to it: of the six cells X and own already hold
  // text, so four are filled. The second adds nothing to the count.
  const std::uint64_t filled = apply_merges(grid, {{0, 0, 5, 9}, {1, 1, 1, 2}});
  EXPECT_EQ(filled, 4u);
  EXPECT_EQ(testing::rows_of(grid), (Rows{{"X", "X", "own"}, {"X", "X", "X"}}));
  Grid outside{1, 1, {"a"}};
  // An area that starts outside the grid fills nothing.
  EXPECT_EQ(apply_merges(outside, {{3, 3, 4, 4}}), 0u);
}

// Readers hand cells over in file order, which need not be row by row.
TEST(GridCollector, LaysCellsOutWhateverOrderTheyArriveIn) {
  struct Given {
    std::uint32_t row, column;
    CellValue value;
  };
  struct Case {
    const char* label;
    std::vector<Given> cells;
    Rows rows;
  } const cases[] = {
      {"row by row", {{0, 0, CellValue::of_text("a")}, {0, 1, CellValue::of_integer(2)}, {1, 0, CellValue::of_text("b")}},
       {{"a", "2"}, {"b", ""}}},
      {"rows out of order",
       {{2, 0, CellValue::of_text("c")}, {0, 0, CellValue::of_text("a")}, {1, 1, CellValue::of_text("b")}},
       {{"a", ""}, {"", "b"}, {"c", ""}}},
      {"columns out of order in a row", {{0, 2, CellValue::of_text("c")}, {0, 0, CellValue::of_text("a")}},
       {{"a", "", "c"}}},
      {"a cell given again later keeps its later text",
       {{0, 0, CellValue::of_text("a")}, {1, 0, CellValue::of_text("b")}, {0, 0, CellValue::of_text("z")}},
       {{"z"}, {"b"}}},
      {"a row interrupted by a cell without text",
       {{0, 0, CellValue::of_text("a")}, {1, 1, CellValue::of_error()}, {0, 1, CellValue::of_text("b")}},
       {{"a", "b"}, {"", ""}}},
      {"cells without text still reach the grid's end", {{0, 0, CellValue::of_text("a")}, {2, 2, CellValue::of_error()}},
       {{"a", "", ""}, {"", "", ""}, {"", "", ""}}},
  };
  for (const auto& c : cases) {
    // Each case needs a fresh collector, since cells add up within one. The grid reaches the
    // furthest row and column handed over, even by an error cell, which itself reads as empty
    // text: a at 0,0 and an error at 2,2 give three rows of three.
    GridCollector collector;
    for (const auto& cell : c.cells) collector.cell(cell.row, cell.column, cell.value);
    EXPECT_EQ(testing::rows_of(collector.take_grid([](std::uint64_t, std::uint64_t) {})), c.rows) << c.label;
  }
}

}  // namespace
}  // namespace quillmar::spreadsheets
