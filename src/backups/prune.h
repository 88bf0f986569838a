#pragma once
#include <filesystem>

namespace quillmar::backups {

inline constexpr std::size_t kCopiesKept = 15;

enum class PruneGroups {
  All,        // the backups folder: copies of every computer count together
  PerDevice,  // a mirror folder shared by several computers: 15 for each
};

// Deletes all but the newest 15 copies of each group in `folder` (by name,
// which orders by time), and the journal beside each deleted copy. Only files
// named like copies are touched. An unreadable folder and failed deletions are
// ignored.
void prune(const std::filesystem::path& folder, PruneGroups groups);

}  // namespace quillmar::backups
