/*
 * Builds the mounted-volume list by asking the platform for candidate paths, looking up the volume
 * of each and dropping the repeats; the other lookups pass straight through to the platform.
 */
#include "track_files/volumes.h"

#include <algorithm>

#include "track_files/platform.h"

namespace quillmar::track_files {

std::string trimmed_root(std::string root) {
  // Leaves "" and "/" alone, so an empty root does not turn into "/" below.
  if (root.size() < 2) return root;
  while (!root.empty() && root.back() == '/') root.pop_back();
  // Reached empty only by roots made of slashes: "//" gives "/", while "/mnt/a//" gives "/mnt/a".
  return root.empty() ? "/" : root;
}

std::vector<VolumeOut> distinct_volumes(const std::vector<std::optional<VolumeOut>>& found) {
  std::vector<VolumeOut> out;
  for (const auto& volume : found) {
    if (!volume) continue;
    const bool repeat = std::any_of(out.begin(), out.end(), [&](const VolumeOut& earlier) {
      // The UUID test needs its guard: two empty optionals compare equal, so without it a second
      // volume lacking a UUID would count as a repeat of the first.
      return earlier.root == volume->root || (volume->uuid && earlier.uuid == volume->uuid);
    });
    if (!repeat) out.push_back(*volume);
  }
  return out;
}

std::vector<VolumeOut> mounted_volumes() {
  std::vector<std::optional<VolumeOut>> found;
  for (const auto& path : platform::volume_candidates()) found.push_back(platform::volume_of(path));
  return distinct_volumes(found);
}

std::optional<VolumeOut> volume_of(const std::string& path) { return platform::volume_of(path); }

std::vector<std::string> drive_parents() { return platform::drive_parents(); }

}  // namespace quillmar::track_files
