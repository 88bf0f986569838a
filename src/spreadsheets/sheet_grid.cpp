/*
 * Gathers cells in whatever order a reader streams them and lays them out as one rectangular grid.
 * Texts are appended to a single buffer in arrival order, so placing a cell only means writing an
 * offset and a length into its slot. The grid is taken once the last cell has arrived, and merged
 * areas are filled afterwards on the finished grid.
 */
#include "spreadsheets/sheet_grid.h"

#include <algorithm>
#include <cstdint>

#include "spreadsheets/cell_text.h"

namespace quillmar::spreadsheets {
namespace {

// Letters have no zero digit, so 1 is taken off before each division. Zero-based column 27 becomes
// 28, gives B, then 1 gives A: "AB".
std::string column_letters(std::uint64_t column) {
  std::string letters;
  for (++column; column > 0; column = (column - 1) / 26) {
    letters.insert(letters.begin(), static_cast<char>('A' + (column - 1) % 26));
  }
  return letters;
}

[[noreturn]] void refuse_size(std::uint64_t row, std::uint64_t column) {
  throw CommandError("This sheet is too large to import: its cells reach " + column_letters(column) +
                  std::to_string(row + 1) + ", more than 5,000,000 cells. Copy the rows you need into a smaller sheet.");
}

}  // namespace

// Surplus texts are ignored, and cells without a text keep their zeroed span, which reads as
// empty.
Grid::Grid(std::size_t rows, std::size_t columns, const std::vector<std::string>& texts)
    : rows_(rows), columns_(columns), spans_(PlainBuffer<Span>::zeroed(rows * columns)) {
  for (std::size_t i = 0; i < spans_.size() && i < texts.size(); ++i) {
    spans_[i] = {text_.size(), static_cast<std::uint32_t>(texts[i].size())};
    text_.append(texts[i]);
  }
}

void GridCollector::cell(std::uint32_t row, std::uint32_t column, const CellValue& value) {
  const std::uint32_t last_row = any_ ? std::max(last_row_, row) : row;
  const std::uint32_t last_column = any_ ? std::max(last_column_, column) : column;
  // The bounding rectangle counts, not the cells received: one cell in row 999,999 and one in
  // column 5 already claim 6,000,000. Checking here refuses the sheet before the grid is
  // allocated.
  if ((std::uint64_t{last_row} + 1) * (std::uint64_t{last_column} + 1) > kGridCellLimit) {
    refuse_size(last_row, last_column);
  }
  any_ = true;
  last_row_ = last_row;
  last_column_ = last_column;
  const std::size_t offset = text_.size();
  append_cell_text(value, text_);
  const std::size_t length = text_.size() - offset;
  if (length > UINT32_MAX) throw CommandError("This sheet holds a cell too long to import.");
  if (text_.size() > kGridTextLimit) {
    throw CommandError(
        "This sheet is too large to import: its cells hold more than 1 GB of text. Copy the rows you need into a "
        "smaller sheet.");
  }
  // An empty text has already widened the extent above but needs no entry, as an untouched slot
  // reads as empty.
  if (length == 0) return;
  // Returning to an earlier row starts another run, so rows 0, 0, 1, 0 make three runs. Only the
  // run's first offset is stored, which works because its texts lie back to back.
  if (runs_.empty() || runs_.back().row != row) runs_.push_back({cells_.size(), 0, offset, row});
  ++runs_.back().cell_count;
  cells_.push_back({column, static_cast<std::uint32_t>(length)});
}

void GridCollector::merged(const MergedArea& area) { merges_.push_back(area); }

Grid GridCollector::take_grid(const ConvertProgress& progress) {
  Grid grid;
  if (!any_) return grid;
  grid.rows_ = std::size_t{last_row_} + 1;
  grid.columns_ = std::size_t{last_column_} + 1;
  grid.spans_ = PlainBuffer<Grid::Span>::zeroed(grid.rows_ * grid.columns_);
  auto by_row = [](const Run& a, const Run& b) { return a.row < b.row; };
  // Stable: a cell given twice keeps its later text.
  if (!std::is_sorted(runs_.begin(), runs_.end(), by_row)) std::stable_sort(runs_.begin(), runs_.end(), by_row);
  auto next = runs_.begin();
  for (std::size_t k = 0; k < grid.rows_; ++k) {
    if (k % 500 == 0) progress(k, grid.rows_);
    Grid::Span* row = grid.spans_.data() + k * grid.columns_;
    for (; next != runs_.end() && next->row == k; ++next) {
      std::uint64_t offset = next->text_offset;
      const Placed* cell = cells_.data() + next->first_cell;
      for (const Placed* end = cell + next->cell_count; cell != end; ++cell) {
        // Offsets are rebuilt by adding lengths: a run at 10 with lengths 3 and 4 puts its texts
        // at 10 and 13.
        row[cell->column] = {offset, cell->length};
        offset += cell->length;
      }
    }
  }
  // Spans hold offsets, not pointers, so they stay valid when the buffer moves. The merges are
  // left in place for the caller to apply.
  grid.text_ = std::move(text_);
  cells_ = {};
  runs_ = {};
  any_ = false;
  return grid;
}

std::uint64_t apply_merges(Grid& grid, const std::vector<MergedArea>& merges) {
  std::uint64_t filled = 0;
  for (const auto& area : merges) {
    if (area.first_row >= grid.rows() || area.first_column >= grid.columns()) continue;
    if (grid.at(area.first_row, area.first_column).empty()) continue;
    // The checks above guarantee at least one row and column, so subtracting 1 cannot wrap.
    const std::size_t last_row = std::min<std::size_t>(area.last_row, grid.rows() - 1);
    const std::size_t last_column = std::min<std::size_t>(area.last_column, grid.columns() - 1);
    for (std::size_t r = area.first_row; r <= last_row; ++r) {
      for (std::size_t c = area.first_column; c <= last_column; ++c) {
        // Cells with their own text are kept, and where areas overlap the earlier one wins. An
        // area of 2 × 2 with only its anchor filled counts 3.
        if (grid.at(r, c).empty()) {
          grid.copy(area.first_row, area.first_column, r, c);
          ++filled;
        }
      }
    }
  }
  return filled;
}

}  // namespace quillmar::spreadsheets
