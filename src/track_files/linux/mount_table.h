#pragma once
// The kernel's table of mounts (/proc/self/mountinfo) and the volume questions
// answered from it: which mount holds a path, which mounts are drives the user
// plugged in.
#include <sys/types.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillmar::track_files::linux_volumes {

struct Mount {
  unsigned major = 0;
  unsigned minor = 0;
  std::string mount_point;  // octal escapes of the table decoded
  std::string fs_type;
  std::string source;       // the device or share mounted
};

// Parses mountinfo text; malformed lines are skipped.
std::vector<Mount> parse_mountinfo(std::string_view text);

// The current process's table; empty when it cannot be read.
std::vector<Mount> read_mount_table();

// The mount holding `resolved_path` (absolute, links resolved): the longest
// mount point containing it whose device is `device` (st_dev); when none
// matches the device, the longest one containing it. Later mounts hide earlier
// ones at the same point.
std::optional<Mount> mount_holding(const std::vector<Mount>& table, const std::string& resolved_path, dev_t device);

// A filesystem of a drive or share rather than one the system makes up
// (tmpfs, proc, overlays, ...).
bool is_real_filesystem(const Mount& mount);

// Mount points of real filesystems under /media, /run/media and /mnt, in the
// table's order.
std::vector<std::string> removable_mount_points(const std::vector<Mount>& table);

}  // namespace quillmar::track_files::linux_volumes
