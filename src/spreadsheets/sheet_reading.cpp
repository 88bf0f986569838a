/*
 * Lists a workbook's sheets and reads one of them into a grid. Reading streams the cells through a
 * collector, converts them, and for xlsx and xlsm fills the merged areas and adds counts made by a
 * worker meanwhile. One extension test decides both which opener is used and whether that extra
 * work runs.
 */
#include "spreadsheets/sheet_reading.h"

#include <sys/stat.h>

#include "framework/utf8.h"
#include "sheet_extras/counting_worker.h"
#include "workbook_package/zip_package.h"

namespace quillmar::spreadsheets {
namespace {

std::unique_ptr<Workbook> open_for(const std::string& path) {
  return is_xlsx_family(path) ? open_xlsx_workbook(path) : open_workbook_by_extension(path);
}

}  // namespace

bool is_xlsx_family(std::string_view path) {
  // The folder part is cut off first, so a dot in a folder name is not taken for an extension:
  // "/a.xlsx/notes" has none.
  const auto slash = path.rfind('/');
  const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
  const auto dot = name.rfind('.');
  if (dot == std::string_view::npos) return false;
  const std::string_view extension = name.substr(dot + 1);
  if (!framework::utf8::is_valid(extension)) return false;
  const std::string lower = framework::utf8::ascii_lower(extension);
  return lower == "xlsx" || lower == "xlsm";
}

std::vector<std::string> visible_sheet_names(const std::vector<SheetInfo>& sheets) {
  std::vector<std::string> names;
  for (const auto& sheet : sheets) {
    if (sheet.visibility == Visibility::Visible) names.push_back(sheet.name);
  }
  if (names.empty()) {
    for (const auto& sheet : sheets) names.push_back(sheet.name);
  }
  return names;
}

WorkbookInfo list_sheets(const std::string& path) {
  WorkbookInfo info;
  struct stat meta {};
  // A failed stat only leaves the size at 0; opening the workbook below still decides whether
  // listing succeeds.
  if (::stat(path.c_str(), &meta) == 0) info.bytes = static_cast<std::uint64_t>(meta.st_size);
  info.sheets = visible_sheet_names(open_for(path)->sheets());
  if (info.sheets.empty()) throw CommandError("This workbook has no sheets.");
  return info;
}

SheetData read_sheet(const std::string& path, const std::string& sheet, const StageProgress& progress) {
  progress("opening", 0, 0);
  const bool xlsx = is_xlsx_family(path);
  std::optional<sheet_extras::CountingWorker> counting;
  // Started before the workbook is opened, so that counting overlaps with parsing; the join below
  // waits for whatever is left.
  if (xlsx) counting.emplace(path, sheet);

  GridCollector cells;
  {
    // The reader and what it holds are freed before the grid is converted.
    auto workbook = open_for(path);
    progress("parsing", 0, 0);
    workbook->read_sheet(sheet, cells);
  }
  SheetData data;
  data.name = sheet;
  data.grid = cells.take_grid([&](std::uint64_t done, std::uint64_t total) { progress("converting", done, total); });
  if (xlsx) {
    // Must follow take_grid, since the areas are clipped to the finished grid and copy texts
    // already placed in it.
    data.unmerged = apply_merges(data.grid, cells.merges());
    const auto counts = counting->join();
    data.links = counts.links;
    data.colored = counts.colored;
  }
  progress("done", data.grid.rows(), data.grid.rows());
  return data;
}

}  // namespace quillmar::spreadsheets
