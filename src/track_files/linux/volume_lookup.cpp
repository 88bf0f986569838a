/*
 * Finds the mount a path lies on and describes it as a volume. volume_from takes the device from
 * stat, lets mount_holding choose the mount, then fills in UUID and name from the disk names,
 * asking GIO only when there is no label.
 */
#include "track_files/linux/volume_lookup.h"

#include <gio/gunixmounts.h>
#include <sys/stat.h>

#include <cstdlib>

#include "track_files/volumes.h"

namespace quillmar::track_files::linux_volumes {
namespace {

std::string resolved_path(const std::string& path) {
  char* real = realpath(path.c_str(), nullptr);
  if (!real) return path;
  std::string out(real);
  std::free(real);
  return out;
}

// What the desktop calls a mount without a label (its folder's name, or its
// own words for the root).
std::string desktop_name(const std::string& mount_point) {
  GUnixMountEntry* entry = g_unix_mount_at(mount_point.c_str(), nullptr);
  if (!entry) return "";
  gchar* name = g_unix_mount_guess_name(entry);
  std::string out = name ? name : "";
  g_free(name);
  g_unix_mount_free(entry);
  return out;
}

}  // namespace

std::optional<VolumeOut> volume_from(const std::string& path, const std::vector<Mount>& table, const DiskIds& ids) {
  struct stat meta {};
  if (::stat(path.c_str(), &meta) != 0) return std::nullopt;
  // stat followed links, so its device is the target's; the path must be resolved too, or its text
  // could point to another mount.
  const auto mount = mount_holding(table, resolved_path(path), meta.st_dev);
  if (!mount) return std::nullopt;
  VolumeOut volume;
  volume.uuid = ids.uuid_of(*mount);
  volume.name = ids.label_of(*mount).value_or("");
  if (volume.name.empty()) volume.name = desktop_name(mount->mount_point);
  volume.root = trimmed_root(mount->mount_point);
  return volume;
}

}  // namespace quillmar::track_files::linux_volumes
