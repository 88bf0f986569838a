/*
 * Gives the suites their fixture folders and turns read results into plain rows of strings that
 * can be compared and printed. read_recorded runs read_sheet and keeps the data together with its
 * progress calls, rows_of copies out the resulting grid, and rows_of_answer rebuilds the same
 * shape from the JSON answer, so both routes compare as one Rows type.
 */
#pragma once
// The workbooks the spreadsheet suites read, written at test time by SheetJS
// and by hand with Python, and small helpers over a read sheet.
#include <cstdint>
#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include "framework/json.h"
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

// The rows read_spreadsheet_sheet's answer stands for, cut as the page cuts them.
inline Rows rows_of_answer(const framework::Json& answer) {
  const auto count = answer.at("rows").get<std::size_t>(), columns = answer.at("columns").get<std::size_t>();
  std::vector<std::string> cells;
  if (answer.at("cells").is_array()) {
    cells = answer.at("cells").get<std::vector<std::string>>();
  } else if (count > 0) {
    // Cutting is left out for a sheet without rows, because an empty text would still yield one
    // empty cell.
    const auto text = answer.at("cells").get<std::string>(), separator = answer.at("separator").get<std::string>();
    for (std::size_t from = 0;;) {
      const auto to = text.find(separator, from);
      // On the last cell to is npos and substr stops at the end of the text. With | as separator,
      // a||b gives a, an empty cell and b.
      cells.push_back(text.substr(from, to - from));
      if (to == std::string::npos) break;
      from = to + separator.size();
    }
  }
  // A wrong cell count comes back as a single row naming it, so the comparison shows the number
  // and the slicing below stays in range.
  if (cells.size() != count * columns) return {{"cells: " + std::to_string(cells.size())}};
  Rows rows(count);
  for (std::size_t r = 0; r < count; ++r) rows[r].assign(cells.begin() + r * columns, cells.begin() + (r + 1) * columns);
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
  // When read_sheet throws, the stages recorded so far are lost with the local read.
  read.data = read_sheet(file.string(), sheet, [&](std::string_view stage, std::uint64_t done, std::uint64_t total) {
    read.stages.emplace_back(std::string(stage), done, total);
  });
  return read;
}

}  // namespace quillmar::spreadsheets::testing
