/*
 * Looks in the cache before decoding: a stat that succeeds leads to the key of the file's current
 * version, one that fails to the name last stored in the ref. A fresh decode is returned even when
 * storing it fails.
 */
#include "waveform/peaks_cached.h"

#include <sys/stat.h>

#include <cerrno>

#include "framework/command.h"
#include "framework/system_text.h"
#include "framework/utf8.h"
#include "waveform/decode.h"
#include "waveform/keys.h"
#include "waveform/kept_file.h"
#include "waveform/trim.h"

namespace quillmar::waveform {
namespace {

namespace fs = std::filesystem;

std::uint64_t nanoseconds_since_epoch(const timespec& time) {
  // A negative count would wrap in the unsigned result. Otherwise 2 s and 5 ns give 2000000005.
  if (time.tv_sec < 0) return 0;
  return static_cast<std::uint64_t>(time.tv_sec) * 1'000'000'000u + static_cast<std::uint64_t>(time.tv_nsec);
}

// Failures are ignored: without a cache the next request decodes again.
void write_cache(const fs::path& folder, std::uint64_t limit, const std::string& key, const std::string& ref_name,
                 const Peaks& peaks) {
  std::error_code error;
  fs::create_directories(folder, error);
  if (error) return;
  const std::string kept_name = key + ".bin";
  if (!write_kept(folder / kept_name, peaks)) return;
  // Written after the peaks file, so a failed write there leaves the old ref in place.
  write_replacing(folder / ref_name, kept_name);
  trim(folder, limit, folder / kept_name);
}

}  // namespace

Peaks peaks_cached(const fs::path& folder, std::uint64_t limit, const fs::path& file) {
  const std::string path_text = framework::utf8::lossy(file.native());
  const std::string ref_name = path_key(path_text) + ".ref";

  struct stat info {};
  if (::stat(file.c_str(), &info) != 0) {
    // Taken first, because the cache reads below can overwrite errno.
    const std::string unreachable = framework::system_text(errno);
    // A file on a disconnected drive, or just moved, keeps its last waveform.
    if (const auto kept_name = read_ref(folder / ref_name)) {
      if (auto peaks = read_kept(folder / *kept_name)) return *peaks;
    }
    throw framework::CommandError(unreachable);
  }

  const std::string key =
      content_key(path_text, static_cast<std::uint64_t>(info.st_size), nanoseconds_since_epoch(info.st_mtim));
  if (auto peaks = read_kept(folder / (key + ".bin"))) return *peaks;

  // A decode that throws leaves here before write_cache, so failures are not cached and the next
  // request tries again.
  Peaks decoded = decode_peaks(file);
  write_cache(folder, limit, key, ref_name, decoded);
  return decoded;
}

}  // namespace quillmar::waveform
