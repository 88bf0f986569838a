// The Linux side of the volume questions: the kernel's mount table and udev's
// disk names.
#include "track_files/linux/volume_lookup.h"
#include "track_files/names.h"
#include "track_files/platform.h"

namespace quillmar::track_files::platform {

std::optional<VolumeOut> volume_of(const std::string& path) {
  return linux_volumes::volume_from(path, linux_volumes::read_mount_table(), linux_volumes::DiskIds());
}

std::vector<std::string> volume_candidates() {
  std::vector<std::string> out{"/"};
  for (auto& mount_point : linux_volumes::removable_mount_points(linux_volumes::read_mount_table())) {
    if (valid_utf8(mount_point)) out.push_back(std::move(mount_point));
  }
  return out;
}

}  // namespace quillmar::track_files::platform
