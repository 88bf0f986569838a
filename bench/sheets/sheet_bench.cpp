// The host's part of read_spreadsheet_sheet in one process: reading the sheet
// to its grid (unpacking, parsing, shared strings, cell texts, merges and the
// counts), then writing the answer's JSON text, best of RUNS after one warming
// read. Prints {read_ms, answer_ms, answer_mb, rows} as JSON.
// Usage: sheet_bench WORKBOOK SHEET RUNS
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "spreadsheets/sheet_answer.h"

namespace {

double ms_since(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: sheet_bench WORKBOOK SHEET RUNS\n");
    return 2;
  }
  const int runs = std::atoi(argv[3]);
  double best_read = 1e300, best_answer = 1e300;
  std::size_t bytes = 0, rows = 0;
  for (int run = 0; run <= runs; ++run) {
    auto start = std::chrono::steady_clock::now();
    auto data = quillmar::spreadsheets::read_sheet(argv[1], argv[2], [](std::string_view, std::uint64_t, std::uint64_t) {});
    const double read = ms_since(start);
    rows = data.grid.rows();
    start = std::chrono::steady_clock::now();
    bytes = quillmar::spreadsheets::sheet_answer_text(data).size();
    const double answer = ms_since(start);
    if (run == 0) continue;
    best_read = std::min(best_read, read);
    best_answer = std::min(best_answer, answer);
  }
  std::printf("{\"read_ms\":%.1f,\"answer_ms\":%.1f,\"answer_mb\":%.1f,\"rows\":%zu}\n", best_read, best_answer,
              static_cast<double>(bytes) / 1e6, rows);
}
