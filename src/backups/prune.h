#pragma once
#include <filesystem>

namespace quillmar::backups {

inline constexpr std::size_t kCopiesKept = 15;
// However many copies a prune removes, the newest ones that pass the header
// check stay: a run of broken copies never pushes every good one out.
inline constexpr std::size_t kGoodCopiesKept = 3;

enum class PruneGroups {
  All,        // the backups folder: copies of every computer count together
  PerDevice,  // a mirror folder shared by several computers: 15 for each
};

// Deletes all but the newest `kept` copies of each group in `folder` (by
// name, which orders by time), and the journal beside each deleted copy.
// Never deleted: `keep`, the copy the prune was called for (an older one goes
// in its place), and the three newest copies of each group that pass the
// header check (a group may so keep a few more than `kept`). Only files named
// like copies are touched. An unreadable folder and failed deletions are
// ignored.
void prune(const std::filesystem::path& folder, PruneGroups groups, const std::filesystem::path& keep,
           std::size_t kept = kCopiesKept);

}  // namespace quillmar::backups
