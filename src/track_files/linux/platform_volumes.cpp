// The Linux side of the volume questions: the kernel's mount table and udev's
// disk names.
#include "track_files/linux/volume_lookup.h"
#include "track_files/names.h"
#include "track_files/platform.h"
#include "track_files/test_mounts.h"

namespace quillmar::track_files::platform {
namespace {

linux_volumes::DiskIds disk_ids() {
  const auto& stand_in = test_mounts();
  return linux_volumes::DiskIds(stand_in ? *stand_in / "disk" : std::filesystem::path("/dev/disk"));
}

}  // namespace

// The table is read again on each call, so a drive mounted since the last one is found.
std::optional<VolumeOut> volume_of(const std::string& path) {
  return linux_volumes::volume_from(path, linux_volumes::read_mount_table(), disk_ids());
}

std::vector<std::string> drive_parents() {
  const auto& stand_in = test_mounts();
  if (!stand_in) return {};
  // Normalised because removable_mount_points compares plain text: a "." or ".." left in the path
  // would match no mount point.
  return {(*stand_in / "drives").lexically_normal().string()};
}

std::vector<std::string> volume_candidates() {
  // The root is listed even when the mount table could not be read.
  std::vector<std::string> out{"/"};
  for (auto& mount_point : linux_volumes::removable_mount_points(linux_volumes::read_mount_table(), drive_parents())) {
    // Linux paths may hold any bytes, so a mount point that is not UTF-8 is left out.
    if (valid_utf8(mount_point)) out.push_back(std::move(mount_point));
  }
  return out;
}

}  // namespace quillmar::track_files::platform
