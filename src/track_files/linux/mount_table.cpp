/*
 * Turns the kernel's mountinfo text into Mount records and answers questions from them.
 * read_mount_table chooses the file, read_mount_table_at reads it to its end, and parse_mountinfo
 * hands each line to parse_line, which rejects what it cannot use. The volume questions then work
 * on the vector they are given, apart from a stat call in same_device. mount_holding needs that
 * vector in the file's order, because a later mount covers an earlier one at the same point.
 */
#include "track_files/linux/mount_table.h"

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <sstream>

#include "framework/command.h"
#include "framework/log.h"
#include "framework/regular_file.h"
#include "framework/system_text.h"
#include "track_files/test_mounts.h"

namespace quillmar::track_files::linux_volumes {
namespace {

// Spaces, tabs, newlines and backslashes stand in the table as "\ooo".
std::string unescaped(std::string_view field) {
  std::string out;
  for (std::size_t i = 0; i < field.size(); ++i) {
    if (field[i] == '\\' && i + 3 < field.size() &&
        std::all_of(field.begin() + i + 1, field.begin() + i + 4, [](char c) { return c >= '0' && c <= '7'; })) {
      // Each digit gives three bits: "\040" is 0, 4 << 3 and 0, which makes 32, a space.
      out += static_cast<char>(((field[i + 1] - '0') << 6) | ((field[i + 2] - '0') << 3) | (field[i + 3] - '0'));
      // With the loop's own ++i this passes all four characters, so a decoded backslash is not
      // read again: "\134040" comes out as the text "\040".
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
  // The number of optional fields before the lone "-" varies, so they are skipped by looking for
  // it. If the line ends first, field keeps its last word and the next test rejects the line.
  while (in >> field && field != "-") {
  }
  Mount mount;
  if (field != "-" || !(in >> mount.fs_type >> mount.source)) return std::nullopt;
  const auto colon = device.find(':');
  if (colon == std::string::npos) return std::nullopt;
  // "8:17" gives major 8 and minor 17. stoul throws when it finds no number or one too large, and
  // the catch makes that cost this line only.
  try {
    mount.major = static_cast<unsigned>(std::stoul(device.substr(0, colon)));
    mount.minor = static_cast<unsigned>(std::stoul(device.substr(colon + 1)));
  } catch (const std::exception&) {
    return std::nullopt;
  }
  // Decoded only after the split on blanks, as a decoded space would have cut the field in two.
  mount.mount_point = unescaped(mount_point);
  if (!mount.mount_point.starts_with('/') || mount.mount_point.find('\0') != std::string::npos) return std::nullopt;
  while (mount.mount_point.size() > 1 && mount.mount_point.back() == '/') mount.mount_point.pop_back();
  mount.source = unescaped(mount.source);
  return mount;
}

// "/mnt/usb" contains itself and "/mnt/usb/a" but not "/mnt/usb2", since the next character must
// be "/". The root needs its own case: in "/home" the character after "/" is "h". Mount points
// must come without a trailing "/", as parse_line leaves them.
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

MountTableRead read_mount_table_at(const std::filesystem::path& file) {
  const std::string prefix = "mount table " + file.string() + ": ";
  try {
    framework::RegularFile table(file, prefix);
    // The kernel's table reports no size: read until the end.
    std::string text;
    char buffer[65536];
    for (;;) {
      const ssize_t got = ::read(table.fd(), buffer, sizeof buffer);
      if (got < 0 && errno == EINTR) continue;
      if (got < 0) return {{}, prefix + framework::system_text(errno)};
      if (got == 0) break;
      // Tested before the append, so text never passes the limit; exactly kMaxMountTable bytes are
      // still accepted.
      if (text.size() + static_cast<std::size_t>(got) > kMaxMountTable) {
        return {{}, prefix + "larger than " + std::to_string(kMaxMountTable >> 20) + " MiB"};
      }
      text.append(buffer, static_cast<std::size_t>(got));
    }
    return {parse_mountinfo(text), ""};
  } catch (const framework::CommandError& e) {
    const std::string reason = e.what();
    // The prefix is added only when the message lacks it, so the path is not named twice.
    return {{}, reason.starts_with(prefix) ? reason : prefix + reason};
  }
}

std::vector<Mount> read_mount_table() {
  const auto& stand_in = test_mounts();
  auto read = read_mount_table_at(stand_in ? *stand_in / "mountinfo" : std::filesystem::path("/proc/self/mountinfo"));
  if (!read.error.empty()) framework::log::warn(framework::log::kRoot, read.error);
  return std::move(read.table);
}

std::optional<Mount> mount_holding(const std::vector<Mount>& table, const std::string& resolved_path, dev_t device) {
  // Longest mount point first; among equal ones the later mount is on top.
  std::vector<const Mount*> candidates;
  // Walking backwards puts later mounts first, and the stable sort keeps them so among equal
  // lengths. For "/", "/mnt/usb" (A), "/mnt/usb" (B) and the path "/mnt/usb/a", the candidates are
  // B, A, "/". The pointers lead into table, so the answer is returned as a copy.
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
  // Shares name a server rather than a device node as their source, so they are recognised by type
  // below.
  if (mount.source.starts_with("/dev/")) return true;
  return std::find(kShares.begin(), kShares.end(), mount.fs_type) != kShares.end();
}

std::vector<std::string> removable_mount_points(const std::vector<Mount>& table,
                                                const std::vector<std::string>& more_parents) {
  std::vector<std::string> parents = {"/media/", "/run/media/", "/mnt/"};
  // The added "/" keeps "/mnt2/x" from counting as under "/mnt". A parent that already ended in
  // "/" would get two and match nothing.
  for (const auto& parent : more_parents) parents.push_back(parent + "/");
  std::vector<std::string> out;
  for (const auto& mount : table) {
    const bool under = std::any_of(parents.begin(), parents.end(), [&](const std::string& parent) {
      return mount.mount_point.size() > parent.size() && mount.mount_point.starts_with(parent);
    });
    if (under && is_real_filesystem(mount)) out.push_back(mount.mount_point);
  }
  return out;
}

}  // namespace quillmar::track_files::linux_volumes
