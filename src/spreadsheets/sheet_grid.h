#pragma once
// Cells of one sheet gathered as they stream in, then laid out as the
// rectangular grid of texts anchored at A1 that the import shows.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "spreadsheets/workbook.h"

namespace quillmar::spreadsheets {

// The most cells a grid may hold. A sheet reaching further (a used range
// claiming XFD1048576, a zip bomb of cells) is refused before it is laid out.
inline constexpr std::uint64_t kGridCellLimit = 5'000'000;

struct Grid {
  std::size_t rows = 0, columns = 0;
  std::vector<std::string> cells;  // row after row

  std::string& at(std::size_t row, std::size_t column) { return cells[row * columns + column]; }
  const std::string& at(std::size_t row, std::size_t column) const { return cells[row * columns + column]; }
};

// (done, total) before grid row `done` is laid out, every 500 rows.
using ConvertProgress = std::function<void(std::uint64_t done, std::uint64_t total)>;

// Keeps the text of every cell that has one; the grid reaches the last row
// and column holding a value, however large the sheet claims to be.
class GridCollector : public CellSink {
 public:
  // Throws ReadError once the cells reach past kGridCellLimit.
  void cell(std::uint32_t row, std::uint32_t column, const CellValue& value) override;
  void merged(const MergedArea& area) override;

  const std::vector<MergedArea>& merges() const { return merges_; }

  // Lays the cells out (range_to_rows_reporting), emptying the collector.
  Grid take_grid(const ConvertProgress& progress);

 private:
  struct Placed {
    std::uint32_t row, column;
    std::string text;
  };
  std::vector<Placed> cells_;
  std::vector<MergedArea> merges_;
  bool any_ = false;
  std::uint32_t last_row_ = 0, last_column_ = 0;
};

// Fills every empty cell of each merged area that lies in the grid with the
// area's top-left text (skipping areas whose anchor is outside or empty) and
// answers how many cells it filled.
std::uint64_t apply_merges(Grid& grid, const std::vector<MergedArea>& merges);

}  // namespace quillmar::spreadsheets
