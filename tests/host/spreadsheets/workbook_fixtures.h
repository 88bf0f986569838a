#pragma once
// The workbooks the spreadsheet suites read, written at test time by SheetJS
// and by hand with Python, and small helpers over a read sheet.
#include <cstdint>
#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include "sheet_extras/generated_fixtures.h"
#include "spreadsheets/sheet_reading.h"

namespace quillmar::spreadsheets::testing {

inline std::filesystem::path sheetjs_workbooks() {
  return quillmar::testing::generated_fixtures("spreadsheets", "node",
                                               "tests/host/spreadsheets/fixtures/make_workbooks.cjs");
}

inline std::filesystem::path hostile_workbooks() {
  return quillmar::testing::generated_fixtures("spreadsheets_hostile", "python3",
                                               "tests/host/spreadsheets/fixtures/make_hostile.py");
}

using Rows = std::vector<std::vector<std::string>>;

inline Rows rows_of(const Grid& grid) {
  Rows rows(grid.rows(), std::vector<std::string>(grid.columns()));
  for (std::size_t r = 0; r < grid.rows(); ++r) {
    for (std::size_t c = 0; c < grid.columns(); ++c) rows[r][c] = grid.at(r, c);
  }
  return rows;
}

using Stage = std::tuple<std::string, std::uint64_t, std::uint64_t>;

// Reads a sheet, recording every stage it reports.
struct RecordedRead {
  SheetData data;
  std::vector<Stage> stages;
};

inline RecordedRead read_recorded(const std::filesystem::path& file, const std::string& sheet) {
  RecordedRead read;
  read.data = read_sheet(file.string(), sheet, [&](std::string_view stage, std::uint64_t done, std::uint64_t total) {
    read.stages.emplace_back(std::string(stage), done, total);
  });
  return read;
}

}  // namespace quillmar::spreadsheets::testing
