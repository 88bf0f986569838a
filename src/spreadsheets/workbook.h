#pragma once
// The spreadsheet reader: one workbook, its sheet list and the cells of a
// sheet streamed to a sink. Each format has its own reader under readers/.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/command.h"
#include "spreadsheets/cell_value.h"

namespace quillmar::spreadsheets {

// A workbook or sheet that cannot be read throws CommandError; its text is
// shown to people as is.
using framework::CommandError;

enum class Visibility { Visible, Hidden, VeryHidden };

struct SheetInfo {
  std::string name;
  Visibility visibility = Visibility::Visible;
};

// Zero-based, both corners included.
struct MergedArea {
  std::uint32_t first_row, first_column, last_row, last_column;
};

class CellSink {
 public:
  virtual ~CellSink() = default;
  // A cell holding a value (never Kind::Empty), in any order.
  virtual void cell(std::uint32_t row, std::uint32_t column, const CellValue& value) = 0;
  // A merged area (only the xlsx reader reports them).
  virtual void merged(const MergedArea& area) = 0;
};

class Workbook {
 public:
  virtual ~Workbook() = default;
  // Every sheet in workbook order.
  virtual const std::vector<SheetInfo>& sheets() = 0;
  // Streams the cells of the sheet named `name` into `sink`. Throws CommandError
  // for an unknown name or a damaged sheet.
  virtual void read_sheet(const std::string& name, CellSink& sink) = 0;
};

// "There is no sheet named “{name}” in this workbook."
[[noreturn]] void throw_no_such_sheet(const std::string& name);
// The position of the sheet named `name`; throws that text when there is none.
std::size_t sheet_index(const std::vector<SheetInfo>& sheets, const std::string& name);

// Opens `path` with the xlsx reader (xlsx, xlsm). Throws CommandError.
std::unique_ptr<Workbook> open_xlsx_workbook(const std::string& path);
// Opens `path` with the reader its extension names: xls and xla, xlsx, xlsm
// and xlam, xlsb, ods; anything else fails with "Cannot detect file format".
std::unique_ptr<Workbook> open_workbook_by_extension(const std::string& path);

}  // namespace quillmar::spreadsheets
