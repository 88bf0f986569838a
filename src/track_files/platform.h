#pragma once
// What this module needs from the operating system, one implementation per
// platform (linux/).
#include <sys/stat.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "track_files/records.h"

namespace quillmar::track_files::platform {

// True when the file's data lives only in a cloud store and reading it would
// download it. Linux has no such state.
bool is_dataless(const struct stat& meta);

// True when the folder's device is a spinning disk, where listing folders
// on several threads at once only makes the head seek. Unknown devices
// (memory, network and virtual filesystems) and paravirtual disks count as
// not spinning.
bool spins(dev_t device);

// True when handing the file to the desktop's default handler could run a
// program: executables, scripts marked executable, launchers, installers.
// Documents that merely carry execute bits (every file of an exFAT or NTFS
// drive does) are not programs.
bool is_program(const std::string& path, const struct stat& meta);

// The volume holding `path` (symbolic links followed), or nothing when the path
// cannot be reached or no volume is known for it.
std::optional<VolumeOut> volume_of(const std::string& path);

// Paths whose volumes make up the mounted-volume list, the start-up volume
// first. Names that are not valid UTF-8 are left out.
std::vector<std::string> volume_candidates();

// Folders beyond the system's own places for drives whose entries are drive
// mount points: a suite's stand-in (test_mounts.h), none otherwise.
std::vector<std::string> drive_parents();

// Calls `changed` on the main thread whenever a volume is mounted, unmounted
// or renamed, for as long as the process lives.
void watch_volumes(std::function<void()> changed);

// System icons rendered as N-pixel PNG data addresses; nothing when there is
// no icon or it cannot be rendered.
std::optional<std::string> file_icon(const std::string& path, int pixels);
std::optional<std::string> app_icon(const std::string& path, int pixels);
std::optional<std::string> type_icon(const std::string& extension, int pixels);

}  // namespace quillmar::track_files::platform
