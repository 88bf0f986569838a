// The host's part of the boot benchmark: the launch backup on the
// benchmark's catalogue, split into the part the start waits for (up to the
// moment the catalogue is read whole and the page may open it) and its check
// afterwards, beside `cp` of the same file (the floor of the waited part on
// this disk) and the page-by-page copy other copies take. Median of the rounds.
//   usage: launch_copy_bench HOME   (the home the boot benchmark's catalogue is in)
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "backups/copies.h"
#include "backups/launch_backup.h"
#include "backups/locations.h"
#include "framework/app.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int kRounds = 5;

double ms_between(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<double, std::milli>(to - from).count();
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

double time_cp(const fs::path& source, const fs::path& dest) {
  fs::remove(dest);
  const auto start = Clock::now();
  const pid_t child = fork();
  if (child == 0) {
    execlp("cp", "cp", source.c_str(), dest.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  waitpid(child, &status, 0);
  const double took = ms_between(start, Clock::now());
  fs::remove(dest);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::fprintf(stderr, "cp failed\n");
    std::exit(1);
  }
  return took;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: launch_copy_bench HOME\n");
    return 2;
  }
  const fs::path home = argv[1];
  setenv("HOME", home.c_str(), 1);
  setenv("XDG_CONFIG_HOME", (home / ".config").c_str(), 1);
  setenv("XDG_DATA_HOME", (home / ".local/share").c_str(), 1);
  const quillmar::framework::App app(quillmar::framework::app_paths_for("app.quillmar.desktop"));
  const auto live = quillmar::backups::catalogue_path(app);
  if (!fs::exists(live)) {
    std::fprintf(stderr, "no catalogue at %s\n", live.c_str());
    return 1;
  }

  std::vector<double> held, checked, pages, cp;
  for (int round = 0; round <= kRounds; ++round) {
    const auto start = Clock::now();
    auto read = start;
    quillmar::backups::backup_on_launch(app, [&] { read = Clock::now(); });
    const auto end = Clock::now();
    const auto page_start = Clock::now();
    const auto paged = quillmar::backups::copy_catalogue(app, "bench");
    const double page_copy = ms_between(page_start, Clock::now());
    fs::remove(paged.path);
    const double kernel_copy = time_cp(live, home / "cp-of-catalogue.db");
    if (read == start) {
      std::fprintf(stderr, "the launch copy failed\n");
      return 1;
    }
    if (round == 0) continue;  // every file warm first
    held.push_back(ms_between(start, read));
    checked.push_back(ms_between(read, end));
    pages.push_back(page_copy);
    cp.push_back(kernel_copy);
  }
  std::printf("host: launch backup of the %.1f MB catalogue, median of %d rounds (ms)\n", fs::file_size(live) / 1048576.0,
              kRounds);
  std::printf("  held start (until the catalogue is copied, file and journal): %.0f\n", median(held));
  std::printf("  its check, prune and mirror, while the catalogue is served: %.0f\n", median(checked));
  std::printf("  floor of the held part, cp of the same file: %.0f (ratio %.2f)\n", median(cp),
              median(held) / median(cp));
  std::printf("  page-by-page copy and check (Back Up Now's way): %.0f\n", median(pages));
  return 0;
}
