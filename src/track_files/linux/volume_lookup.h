#pragma once
// A path's volume from the mount table and udev's disk names.
#include <optional>
#include <string>

#include "track_files/linux/disk_ids.h"
#include "track_files/linux/mount_table.h"
#include "track_files/records.h"

namespace quillmar::track_files::linux_volumes {

// Nothing when `path` cannot be reached (links followed) or lies on no mount
// of `table`. The name is the filesystem's label, else the desktop's name for
// the mount ("" when it has none); the UUID is null when udev knows none.
std::optional<VolumeOut> volume_from(const std::string& path, const std::vector<Mount>& table, const DiskIds& ids);

}  // namespace quillmar::track_files::linux_volumes
