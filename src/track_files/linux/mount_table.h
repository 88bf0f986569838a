#pragma once
// The kernel's table of mounts (/proc/self/mountinfo) and the volume questions
// answered from it: which mount holds a path, which mounts are drives the user
// plugged in.
#include <sys/types.h>

#include <cstddef>
#include <filesystem>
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

// Parses mountinfo text; malformed lines are skipped, and so are lines whose
// mount point is not absolute or holds a NUL, which no path can name.
std::vector<Mount> parse_mountinfo(std::string_view text);

// A mount table bigger than this is refused rather than read into memory.
inline constexpr std::size_t kMaxMountTable = 16u << 20;

struct MountTableRead {
  std::vector<Mount> table;
  std::string error;  // "" when the file was read
};

// The table in `file`. A file that cannot be opened, is not a regular file or
// passes kMaxMountTable answers no mounts and the reason, path first.
MountTableRead read_mount_table_at(const std::filesystem::path& file);

// The table the volume questions use: a suite's stand-in when one is honoured
// (test_mounts.h), else the kernel's /proc/self/mountinfo. Empty when it
// cannot be read, and the reason logged: no drive then counts as mounted, so
// folders on drives read as not connected rather than moved.
std::vector<Mount> read_mount_table();

// The mount holding `resolved_path` (absolute, links resolved): the longest
// mount point containing it whose device is `device` (st_dev); when none
// matches the device, the longest one containing it. Later mounts hide earlier
// ones at the same point.
std::optional<Mount> mount_holding(const std::vector<Mount>& table, const std::string& resolved_path, dev_t device);

// A filesystem of a drive or share rather than one the system makes up
// (tmpfs, proc, overlays, ...).
bool is_real_filesystem(const Mount& mount);

// Mount points of real filesystems under /media, /run/media, /mnt and each of
// `more_parents` (folders without their trailing "/"), in the table's order.
std::vector<std::string> removable_mount_points(const std::vector<Mount>& table,
                                                const std::vector<std::string>& more_parents = {});

}  // namespace quillmar::track_files::linux_volumes
