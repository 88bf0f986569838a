#include "track_files/linux/disk_ids.h"

#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <cctype>

namespace quillmar::track_files::linux_volumes {
namespace {

// udev writes unsafe characters of a label as "\xNN".
std::string decoded_name(const std::string& name) {
  std::string out;
  for (std::size_t i = 0; i < name.size(); ++i) {
    if (name[i] == '\\' && i + 3 < name.size() && name[i + 1] == 'x' && std::isxdigit(name[i + 2]) &&
        std::isxdigit(name[i + 3])) {
      out += static_cast<char>(std::stoi(name.substr(i + 2, 2), nullptr, 16));
      i += 3;
    } else {
      out += name[i];
    }
  }
  return out;
}

std::filesystem::path resolved(const std::filesystem::path& path) {
  std::error_code error;
  auto canonical = std::filesystem::canonical(path, error);
  return error ? path : canonical;
}

}  // namespace

DiskIds::DiskIds(const std::filesystem::path& disk_folder)
    : uuids_(read_links(disk_folder / "by-uuid")), labels_(read_links(disk_folder / "by-label")) {}

std::vector<DiskIds::Link> DiskIds::read_links(const std::filesystem::path& folder) {
  std::vector<Link> links;
  std::error_code error;
  for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    Link link{decoded_name(it->path().filename().string()), resolved(it->path()), std::nullopt};
    struct stat meta {};
    if (::stat(it->path().c_str(), &meta) == 0 && (S_ISBLK(meta.st_mode) || S_ISCHR(meta.st_mode))) {
      link.rdev = meta.st_rdev;
    }
    links.push_back(std::move(link));
  }
  return links;
}

std::optional<std::string> DiskIds::find(const std::vector<Link>& links, const Mount& mount) {
  const auto number = makedev(mount.major, mount.minor);
  for (const auto& link : links) {
    if (link.rdev && *link.rdev == number) return link.name;
  }
  if (!mount.source.starts_with("/")) return std::nullopt;
  const auto source = resolved(mount.source);
  for (const auto& link : links) {
    if (link.device == source) return link.name;
  }
  return std::nullopt;
}

}  // namespace quillmar::track_files::linux_volumes
