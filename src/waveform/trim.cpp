#include "waveform/trim.h"

#include <sys/stat.h>

#include <algorithm>
#include <string>
#include <system_error>
#include <tuple>
#include <vector>


namespace quillmar::waveform {
namespace {

namespace fs = std::filesystem;

struct Kept {
  fs::path path;
  std::uint64_t size;
  timespec modified;
};

// Least recently used first; equal times by path. All sit in one folder, so
// comparing the whole texts orders them as comparing component by component.
bool used_earlier(const Kept& a, const Kept& b) {
  return std::tie(a.modified.tv_sec, a.modified.tv_nsec, a.path.native()) <
         std::tie(b.modified.tv_sec, b.modified.tv_nsec, b.path.native());
}

// The files in `folder` whose extension is exactly `extension`.
std::vector<fs::path> files_with_extension(const fs::path& folder, const fs::path& extension) {
  std::vector<fs::path> found;
  std::error_code error;
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    if (it->path().extension() == extension) found.push_back(it->path());
  }
  return found;
}

// Peaks files with their size and last use, read without following links.
std::vector<Kept> kept_files(const fs::path& folder) {
  std::vector<Kept> kept;
  for (fs::path& path : files_with_extension(folder, ".bin")) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) continue;
    kept.push_back({std::move(path), static_cast<std::uint64_t>(info.st_size), info.st_mtim});
  }
  return kept;
}

}  // namespace

void trim(const fs::path& folder, std::uint64_t limit, const fs::path& keep) {
  std::vector<Kept> kept = kept_files(folder);
  std::uint64_t total = 0;
  for (const Kept& file : kept) total += file.size;
  if (total <= limit) return;

  std::sort(kept.begin(), kept.end(), used_earlier);

  for (const Kept& file : kept) {
    if (total <= limit) break;
    if (file.path == keep) continue;
    std::error_code error;
    if (fs::remove(file.path, error)) total -= file.size;
  }
}

}  // namespace quillmar::waveform
