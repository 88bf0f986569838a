#pragma once
// The mount facts a suite hands the program in place of the system's, so that
// a drive can come and go without mounting anything: the folder named by
// QUILLMAR_TEST_MOUNTS holds "mountinfo" (read in place of the kernel's mount
// table), "disk" (in place of udev's /dev/disk names) and "drives" (a folder
// whose entries count as drive mount points beside the system's own).
#include <filesystem>
#include <optional>

namespace quillmar::track_files {

// Takes QUILLMAR_TEST_MOUNTS when `allowed` (the browser shell, or the desktop
// shell under --automation); where it is set but not allowed it is logged as
// ignored and the system's facts stay. Call once at start, before any command
// runs: the answer is read from every thread afterwards.
void honour_test_mounts(bool allowed);

// The suite's folder, when one was honoured.
const std::optional<std::filesystem::path>& test_mounts();

}  // namespace quillmar::track_files
