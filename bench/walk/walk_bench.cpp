// The parts of index_place in one process: the walk (index_tree, as many
// readers as it picks for the disk), the same walk on one and on eight
// readers, and the answer's JSON text, best of RUNS after one warming walk.
// Prints {walk_ms, one_reader_ms, eight_readers_ms, json_ms, audio} as JSON.
// Usage: walk_bench TREE RUNS
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "track_files/place_index.h"

namespace {

double ms_since(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: walk_bench TREE RUNS\n");
    return 2;
  }
  const std::string tree = argv[1];
  const int runs = std::atoi(argv[2]);
  double best_walk = 1e300, best_one = 1e300, best_eight = 1e300, best_json = 1e300;
  std::size_t audio = 0;
  for (int run = 0; run <= runs; ++run) {
    auto start = std::chrono::steady_clock::now();
    const auto index = quillmar::track_files::index_tree(tree, nullptr);
    const double walk = ms_since(start);
    start = std::chrono::steady_clock::now();
    const std::string text = quillmar::track_files::to_json_text(index);
    const double json = ms_since(start);
    start = std::chrono::steady_clock::now();
    quillmar::track_files::index_tree(tree, nullptr, 1);
    const double one = ms_since(start);
    start = std::chrono::steady_clock::now();
    quillmar::track_files::index_tree(tree, nullptr, 8);
    const double eight = ms_since(start);
    audio = index.audio.size();
    if (run == 0) continue;
    best_walk = std::min(best_walk, walk);
    best_one = std::min(best_one, one);
    best_eight = std::min(best_eight, eight);
    best_json = std::min(best_json, json);
  }
  std::printf("{\"walk_ms\":%.1f,\"one_reader_ms\":%.1f,\"eight_readers_ms\":%.1f,\"json_ms\":%.1f,\"audio\":%zu}\n",
              best_walk, best_one, best_eight, best_json, audio);
}
