#pragma once
// Whether a device's data sits on a spinning disk, from the kernel's block
// device folders in sysfs.
#include <sys/types.h>

#include <filesystem>

namespace quillmar::track_files::linux_volumes {

// `sys` is the sysfs root ("/sys"). A disk spins when its queue says so,
// unless it is a paravirtual disk (virtio, Xen), which has no rotation to
// report and keeps the kernel's default flag. A partition is its disk's kind;
// a mapped or mirrored device spins when a device under it does, a loop
// device when the one holding its file does. Devices sysfs does not know
// (memory, network and virtual filesystems) do not spin.
bool spins_in(const std::filesystem::path& sys, dev_t device);

}  // namespace quillmar::track_files::linux_volumes
