#pragma once
// Cells of one sheet gathered as they stream in, then laid out as the
// rectangular grid of texts anchored at A1 that the import shows. Texts live
// end to end in one buffer, so a grid of millions of cells costs a few
// allocations, not millions.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "spreadsheets/plain_buffer.h"
#include "spreadsheets/workbook.h"

namespace quillmar::spreadsheets {

// The most cells a grid may hold. A sheet reaching further (a used range
// claiming XFD1048576, a zip bomb of cells) is refused before it is laid out.
inline constexpr std::uint64_t kGridCellLimit = 5'000'000;
// The most text a grid's cells may hold together. One long shared string
// given to every cell of a sheet would otherwise be copied until memory ends.
inline constexpr std::uint64_t kGridTextLimit = std::uint64_t{1} << 30;

class Grid {
 public:
  Grid() = default;
  // A grid of `rows` × `columns` texts given row after row.
  Grid(std::size_t rows, std::size_t columns, const std::vector<std::string>& texts);

  std::size_t rows() const { return rows_; }
  std::size_t columns() const { return columns_; }
  std::string_view at(std::size_t row, std::size_t column) const {
    const Span& span = spans_[row * columns_ + column];
    return std::string_view(text_.data() + span.offset, span.length);
  }
  // Every cell's text end to end, with texts no cell shows any more.
  std::string_view texts() const { return text_of(text_); }
  // Makes the cell show the same text as another cell.
  void copy(std::size_t from_row, std::size_t from_column, std::size_t row, std::size_t column) {
    spans_[row * columns_ + column] = spans_[from_row * columns_ + from_column];
  }

 private:
  friend class GridCollector;
  // Packed to 12 bytes: a grid holds millions of them.
  struct [[gnu::packed]] Span {
    std::uint64_t offset = 0;
    std::uint32_t length = 0;
  };
  std::size_t rows_ = 0, columns_ = 0;
  PlainBuffer<char> text_;
  PlainBuffer<Span> spans_;
};

// (done, total) before grid row `done` is laid out, every 500 rows.
using ConvertProgress = std::function<void(std::uint64_t done, std::uint64_t total)>;

// Keeps the text of every cell that has one; the grid reaches the last row
// and column holding a value, however large the sheet claims to be.
class GridCollector : public CellSink {
 public:
  // Throws CommandError once the cells reach past kGridCellLimit or their
  // texts past kGridTextLimit.
  void cell(std::uint32_t row, std::uint32_t column, const CellValue& value) override;
  void merged(const MergedArea& area) override;

  const std::vector<MergedArea>& merges() const { return merges_; }

  // Lays the cells out (range_to_rows_reporting), emptying the collector.
  Grid take_grid(const ConvertProgress& progress);

 private:
  // Cells come row by row in almost every file, so a cell keeps only its
  // column and length; each run of cells of one row keeps its row and where
  // its texts start, as the texts are appended in arrival order.
  struct Placed {
    std::uint32_t column, length;
  };
  struct Run {
    std::uint64_t first_cell, cell_count, text_offset;
    std::uint32_t row;
  };
  PlainBuffer<char> text_;
  PlainBuffer<Placed> cells_;
  PlainBuffer<Run> runs_;
  std::vector<MergedArea> merges_;
  bool any_ = false;
  std::uint32_t last_row_ = 0, last_column_ = 0;
};

// Fills every empty cell of each merged area that lies in the grid with the
// area's top-left text (skipping areas whose anchor is outside or empty) and
// answers how many cells it filled.
std::uint64_t apply_merges(Grid& grid, const std::vector<MergedArea>& merges);

}  // namespace quillmar::spreadsheets
