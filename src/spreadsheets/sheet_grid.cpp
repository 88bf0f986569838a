#include "spreadsheets/sheet_grid.h"

#include <algorithm>

#include "spreadsheets/cell_text.h"

namespace quillmar::spreadsheets {
namespace {

std::string column_letters(std::uint64_t column) {
  std::string letters;
  for (++column; column > 0; column = (column - 1) / 26) {
    letters.insert(letters.begin(), static_cast<char>('A' + (column - 1) % 26));
  }
  return letters;
}

[[noreturn]] void refuse_size(std::uint64_t row, std::uint64_t column) {
  throw ReadError("This sheet is too large to import: its cells reach " + column_letters(column) +
                  std::to_string(row + 1) + ", more than 5,000,000 cells. Copy the rows you need into a smaller sheet.");
}

}  // namespace

void GridCollector::cell(std::uint32_t row, std::uint32_t column, const CellValue& value) {
  const std::uint32_t last_row = any_ ? std::max(last_row_, row) : row;
  const std::uint32_t last_column = any_ ? std::max(last_column_, column) : column;
  if ((std::uint64_t{last_row} + 1) * (std::uint64_t{last_column} + 1) > kGridCellLimit) {
    refuse_size(last_row, last_column);
  }
  any_ = true;
  last_row_ = last_row;
  last_column_ = last_column;
  std::string text = cell_to_string(value);
  if (!text.empty()) cells_.push_back({row, column, std::move(text)});
}

void GridCollector::merged(const MergedArea& area) { merges_.push_back(area); }

Grid GridCollector::take_grid(const ConvertProgress& progress) {
  Grid grid;
  if (!any_) return grid;
  grid.rows = std::size_t{last_row_} + 1;
  grid.columns = std::size_t{last_column_} + 1;
  grid.cells.resize(grid.rows * grid.columns);
  auto by_row = [](const Placed& a, const Placed& b) { return a.row < b.row; };
  if (!std::is_sorted(cells_.begin(), cells_.end(), by_row)) std::stable_sort(cells_.begin(), cells_.end(), by_row);
  auto next = cells_.begin();
  for (std::size_t k = 0; k < grid.rows; ++k) {
    if (k % 500 == 0) progress(k, grid.rows);
    for (; next != cells_.end() && next->row == k; ++next) grid.at(k, next->column) = std::move(next->text);
  }
  cells_.clear();
  cells_.shrink_to_fit();
  any_ = false;
  return grid;
}

std::uint64_t apply_merges(Grid& grid, const std::vector<MergedArea>& merges) {
  std::uint64_t filled = 0;
  for (const auto& area : merges) {
    if (area.first_row >= grid.rows || area.first_column >= grid.columns) continue;
    const std::string anchor = grid.at(area.first_row, area.first_column);
    if (anchor.empty()) continue;
    const std::size_t last_row = std::min<std::size_t>(area.last_row, grid.rows - 1);
    const std::size_t last_column = std::min<std::size_t>(area.last_column, grid.columns - 1);
    for (std::size_t r = area.first_row; r <= last_row; ++r) {
      for (std::size_t c = area.first_column; c <= last_column; ++c) {
        std::string& cell = grid.at(r, c);
        if (cell.empty()) {
          cell = anchor;
          ++filled;
        }
      }
    }
  }
  return filled;
}

}  // namespace quillmar::spreadsheets
