// Times waveform peaks of one audio file: "cold FILE" decodes into an empty
// cache once and prints the milliseconds; "hit FILE" fills the cache, then
// prints the mean microseconds of a cache hit.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "framework/command.h"
#include "waveform/peaks_cached.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

fs::path fresh_cache() {
  std::string pattern = (fs::temp_directory_path() / "peaks-bench-XXXXXX").string();
  if (!mkdtemp(pattern.data())) std::exit(2);
  return fs::path(pattern) / "peaks";
}

bool answered(const fs::path& cache, const fs::path& file) {
  try {
    quillmar::waveform::peaks_cached(cache, quillmar::waveform::kCacheLimit, file);
    return true;
  } catch (const quillmar::framework::CommandError& error) {
    std::fprintf(stderr, "failed: %s\n", error.what());
    return false;
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: peaks_bench cold|hit FILE\n");
    return 2;
  }
  const std::string mode = argv[1];
  const fs::path file = argv[2];
  const fs::path cache = fresh_cache();

  const auto start = Clock::now();
  if (!answered(cache, file)) return 1;
  const std::chrono::duration<double, std::milli> cold = Clock::now() - start;
  if (mode == "cold") {
    std::printf("%.1f\n", cold.count());
  } else {
    constexpr int kHits = 2000;
    const auto hits_start = Clock::now();
    for (int i = 0; i < kHits; ++i) {
      if (!answered(cache, file)) return 1;
    }
    const std::chrono::duration<double, std::micro> hits = Clock::now() - hits_start;
    std::printf("%.1f\n", hits.count() / kHits);
  }
  std::error_code ignored;
  fs::remove_all(cache.parent_path(), ignored);
  return 0;
}
