#pragma once
// Filesystem UUIDs and labels as udev publishes them: symbolic links named by
// UUID or label under /dev/disk/by-uuid and /dev/disk/by-label, each pointing
// at the device that holds the filesystem.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "track_files/linux/mount_table.h"

namespace quillmar::track_files::linux_volumes {

class DiskIds {
 public:
  // Reads the links under `disk_folder` ("/dev/disk"); missing folders give
  // no names at all.
  explicit DiskIds(const std::filesystem::path& disk_folder = "/dev/disk");

  std::optional<std::string> uuid_of(const Mount& mount) const { return find(uuids_, mount); }
  std::optional<std::string> label_of(const Mount& mount) const { return find(labels_, mount); }

 private:
  struct Link {
    std::string name;                   // udev's "\x20" escapes decoded
    std::filesystem::path device;       // the link's target, resolved
    std::optional<unsigned long> rdev;  // its device number when it is a device
  };
  static std::vector<Link> read_links(const std::filesystem::path& folder);
  static std::optional<std::string> find(const std::vector<Link>& links, const Mount& mount);

  std::vector<Link> uuids_;
  std::vector<Link> labels_;
};

}  // namespace quillmar::track_files::linux_volumes
