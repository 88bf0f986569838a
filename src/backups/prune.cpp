#include "backups/prune.h"

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "backups/header_check.h"
#include "backups/locations.h"
#include "backups/names.h"

namespace quillmar::backups {
namespace {

// The newest copies of one group (sorted oldest first) that pass the header
// check.
std::set<std::filesystem::path> newest_good(const std::vector<std::filesystem::path>& sorted) {
  std::set<std::filesystem::path> good;
  for (auto it = sorted.rbegin(); it != sorted.rend() && good.size() < kGoodCopiesKept; ++it) {
    if (header_intact(*it)) good.insert(*it);
  }
  return good;
}

}  // namespace

void prune(const std::filesystem::path& folder, PruneGroups groups, const std::filesystem::path& keep,
           std::size_t kept) {
  std::map<std::string, std::vector<std::filesystem::path>> by_group;
  std::error_code error;
  for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    const auto name = it->path().filename().string();
    std::error_code kind_error;
    if (!is_copy_name(name) || !it->is_regular_file(kind_error)) continue;
    const auto group = groups == PruneGroups::PerDevice ? parse_name(name).device : std::string();
    by_group[group].push_back(it->path());
  }
  if (error) return;

  for (auto& [group, paths] : by_group) {
    if (paths.size() <= kept) continue;
    // Seconds have ten digits until 2286, so path order is time order. The
    // copy the prune is for is never one to go, whatever its name says.
    std::sort(paths.begin(), paths.end());
    const auto good = newest_good(paths);
    const auto excess = paths.size() - kept;
    std::erase(paths, keep);
    for (std::size_t i = 0; i < excess && i < paths.size(); ++i) {
      if (good.contains(paths[i])) continue;
      std::error_code ignored;
      std::filesystem::remove(paths[i], ignored);
      std::filesystem::remove(journal_of(paths[i]), ignored);
    }
  }
}

}  // namespace quillmar::backups
