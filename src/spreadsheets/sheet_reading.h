#pragma once
// Listing a workbook's sheets and reading one sheet into the import grid: the
// work behind list_spreadsheet_sheets and read_spreadsheet_sheet, with no
// thread or event loop of its own.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "spreadsheets/sheet_grid.h"
#include "spreadsheets/workbook.h"

namespace quillmar::spreadsheets {

struct WorkbookInfo {
  std::vector<std::string> sheets;
  std::uint64_t bytes = 0;
};

struct SheetData {
  std::string name;
  Grid grid;
  std::uint64_t unmerged = 0, links = 0, colored = 0;
};

// A reading stage: "opening", "parsing", "converting" or "done", rows done and
// rows in all (0 before the grid size is known).
using StageProgress = std::function<void(std::string_view stage, std::uint64_t done, std::uint64_t total)>;

// The path's extension, ASCII-lower-cased, is xlsx or xlsm.
bool is_xlsx_family(std::string_view path);

// Visible sheets in workbook order; every sheet when none is visible.
std::vector<std::string> visible_sheet_names(const std::vector<SheetInfo>& sheets);

// The file's size (0 when unknown) and visible sheets. Throws CommandError with
// the reader's text when the workbook cannot be opened, and "This workbook
// has no sheets." when it lists none.
WorkbookInfo list_sheets(const std::string& path);

// Reads the sheet `sheet` of the workbook at `path` into its grid, reporting
// each stage. For xlsx and xlsm the merged areas are filled and links and
// coloured cells counted (on a thread of their own, while the cells are
// read). Throws CommandError with the reader's text when the workbook or sheet
// cannot be read or the sheet is too large; "done" is then never reported.
SheetData read_sheet(const std::string& path, const std::string& sheet, const StageProgress& progress);

}  // namespace quillmar::spreadsheets
