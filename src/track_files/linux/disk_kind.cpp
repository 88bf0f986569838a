#include <sys/sysmacros.h>

#include <fstream>
#include <string>

#include "track_files/platform.h"

namespace quillmar::track_files::platform {

// The kernel names a block device's kind in sysfs; a partition keeps it in
// the queue of the disk that holds it, one folder up.
bool spins(dev_t device) {
  const auto folder = "/sys/dev/block/" + std::to_string(major(device)) + ":" + std::to_string(minor(device));
  for (const char* queue : {"/queue/rotational", "/../queue/rotational"}) {
    std::ifstream file(folder + queue);
    char flag = 0;
    if (file >> flag) return flag == '1';
  }
  return false;
}

}  // namespace quillmar::track_files::platform
