#include "track_files/linux/mount_table.h"

#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <sstream>

namespace quillmar::track_files::linux_volumes {
namespace {

// Spaces, tabs, newlines and backslashes stand in the table as "\ooo".
std::string unescaped(std::string_view field) {
  std::string out;
  for (std::size_t i = 0; i < field.size(); ++i) {
    if (field[i] == '\\' && i + 3 < field.size() &&
        std::all_of(field.begin() + i + 1, field.begin() + i + 4, [](char c) { return c >= '0' && c <= '7'; })) {
      out += static_cast<char>(((field[i + 1] - '0') << 6) | ((field[i + 2] - '0') << 3) | (field[i + 3] - '0'));
      i += 3;
    } else {
      out += field[i];
    }
  }
  return out;
}

std::optional<Mount> parse_line(const std::string& line) {
  std::istringstream in(line);
  std::string id, parent, device, root, mount_point;
  if (!(in >> id >> parent >> device >> root >> mount_point)) return std::nullopt;
  std::string field;
  while (in >> field && field != "-") {
  }
  Mount mount;
  if (field != "-" || !(in >> mount.fs_type >> mount.source)) return std::nullopt;
  const auto colon = device.find(':');
  if (colon == std::string::npos) return std::nullopt;
  try {
    mount.major = static_cast<unsigned>(std::stoul(device.substr(0, colon)));
    mount.minor = static_cast<unsigned>(std::stoul(device.substr(colon + 1)));
  } catch (const std::exception&) {
    return std::nullopt;
  }
  mount.mount_point = unescaped(mount_point);
  while (mount.mount_point.size() > 1 && mount.mount_point.back() == '/') mount.mount_point.pop_back();
  mount.source = unescaped(mount.source);
  return mount;
}

bool contains(const std::string& mount_point, const std::string& path) {
  if (mount_point == "/") return !path.empty() && path[0] == '/';
  return path.starts_with(mount_point) && (path.size() == mount_point.size() || path[mount_point.size()] == '/');
}

bool same_device(const Mount& mount, dev_t device) {
  if (major(device) == mount.major && minor(device) == mount.minor) return true;
  // Some filesystems (btrfs subvolumes) report another number in the table.
  struct stat meta {};
  return ::stat(mount.mount_point.c_str(), &meta) == 0 && meta.st_dev == device;
}

}  // namespace

std::vector<Mount> parse_mountinfo(std::string_view text) {
  std::vector<Mount> table;
  std::istringstream in{std::string(text)};
  std::string line;
  while (std::getline(in, line)) {
    if (auto mount = parse_line(line)) table.push_back(std::move(*mount));
  }
  return table;
}

std::vector<Mount> read_mount_table() {
  std::ifstream in("/proc/self/mountinfo");
  std::stringstream text;
  text << in.rdbuf();
  return parse_mountinfo(text.str());
}

std::optional<Mount> mount_holding(const std::vector<Mount>& table, const std::string& resolved_path, dev_t device) {
  // Longest mount point first; among equal ones the later mount is on top.
  std::vector<const Mount*> candidates;
  for (auto mount = table.rbegin(); mount != table.rend(); ++mount) {
    if (contains(mount->mount_point, resolved_path)) candidates.push_back(&*mount);
  }
  if (candidates.empty()) return std::nullopt;
  std::stable_sort(candidates.begin(), candidates.end(), [](const Mount* a, const Mount* b) {
    return a->mount_point.size() > b->mount_point.size();
  });
  for (const Mount* mount : candidates) {
    if (same_device(*mount, device)) return *mount;
  }
  return *candidates.front();
}

bool is_real_filesystem(const Mount& mount) {
  static constexpr std::array<std::string_view, 7> kShares = {"nfs", "nfs4", "cifs", "smb3", "smbfs", "fuse.sshfs",
                                                              "fuseblk"};
  if (mount.source.starts_with("/dev/")) return true;
  return std::find(kShares.begin(), kShares.end(), mount.fs_type) != kShares.end();
}

std::vector<std::string> removable_mount_points(const std::vector<Mount>& table) {
  static constexpr std::array<std::string_view, 3> kParents = {"/media/", "/run/media/", "/mnt/"};
  std::vector<std::string> out;
  for (const auto& mount : table) {
    const bool under = std::any_of(kParents.begin(), kParents.end(), [&](std::string_view parent) {
      return mount.mount_point.size() > parent.size() && mount.mount_point.starts_with(parent);
    });
    if (under && is_real_filesystem(mount)) out.push_back(mount.mount_point);
  }
  return out;
}

}  // namespace quillmar::track_files::linux_volumes
