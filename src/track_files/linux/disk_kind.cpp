#include "track_files/linux/disk_kind.h"

#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <fstream>
#include <string>
#include <system_error>

#include "track_files/platform.h"

namespace quillmar::track_files {
namespace linux_volumes {
namespace {

namespace fs = std::filesystem;

// Devices stacked deeper than this are taken as not spinning.
constexpr int kMaxStack = 8;

std::string first_line(const fs::path& file) {
  std::ifstream in(file);
  std::string line;
  std::getline(in, line);
  return line;
}

// The storage behind a paravirtual disk is the host's, which serves several
// reads at once far better than one at a time whatever it is made of.
bool paravirtual(const fs::path& disk) {
  std::error_code error;
  const auto driver = fs::read_symlink(disk / "device" / "driver", error).filename().string();
  return driver == "virtio_blk" || driver == "vbd";
}

bool device_spins(const fs::path& sys, dev_t device, int depth);

bool folder_spins(const fs::path& sys, const fs::path& block, int depth) {
  std::error_code error;
  const fs::path disk = fs::exists(block / "partition", error) ? block.parent_path() : block;
  bool stacked = false;
  for (fs::directory_iterator under(disk / "slaves", error), end; !error && under != end; under.increment(error)) {
    stacked = true;
    std::error_code resolving;
    const auto target = fs::canonical(under->path(), resolving);
    if (!resolving && depth < kMaxStack && folder_spins(sys, target, depth + 1)) return true;
  }
  if (stacked) return false;
  if (const auto backing = first_line(disk / "loop" / "backing_file"); !backing.empty()) {
    struct stat meta {};
    return ::stat(backing.c_str(), &meta) == 0 && device_spins(sys, meta.st_dev, depth + 1);
  }
  return first_line(disk / "queue" / "rotational") == "1" && !paravirtual(disk);
}

bool device_spins(const fs::path& sys, dev_t device, int depth) {
  if (depth > kMaxStack) return false;
  std::error_code error;
  const auto block = fs::canonical(sys / "dev" / "block" / (std::to_string(major(device)) + ":" + std::to_string(minor(device))), error);
  return !error && folder_spins(sys, block, depth);
}

}  // namespace

bool spins_in(const fs::path& sys, dev_t device) { return device_spins(sys, device, 0); }

}  // namespace linux_volumes

bool platform::spins(dev_t device) { return linux_volumes::spins_in("/sys", device); }

}  // namespace quillmar::track_files
