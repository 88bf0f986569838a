#pragma once
// Mounted volumes and the volume of a path, as the interface records them to
// recognise a drive when it comes back, possibly at another mount point.
#include <optional>
#include <string>
#include <vector>

#include "track_files/records.h"

namespace quillmar::track_files {

// A mount root as recorded: every trailing "/" removed, "/" left as it is.
std::string trimmed_root(std::string root);

// The volumes in order, leaving out nothing answers and repeats: a volume whose
// root, or whose UUID when it has one, an earlier volume already has.
std::vector<VolumeOut> distinct_volumes(const std::vector<std::optional<VolumeOut>>& found);

// The start-up volume first, then every other mounted drive.
std::vector<VolumeOut> mounted_volumes();

// The volume holding `path`; nothing when the path cannot be reached.
std::optional<VolumeOut> volume_of(const std::string& path);

// Folders whose entries are drive mount points beyond the system's usual
// places (a suite's stand-in), so the interface reads their paths as drives.
std::vector<std::string> drive_parents();

}  // namespace quillmar::track_files
