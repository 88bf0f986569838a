#include "backups/prune.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "backups/locations.h"
#include "backups/names.h"

namespace quillmar::backups {

void prune(const std::filesystem::path& folder, PruneGroups groups) {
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
    if (paths.size() <= kCopiesKept) continue;
    // Seconds have ten digits until 2286, so path order is time order.
    std::sort(paths.begin(), paths.end());
    for (std::size_t i = 0; i + kCopiesKept < paths.size(); ++i) {
      std::error_code ignored;
      std::filesystem::remove(paths[i], ignored);
      std::filesystem::remove(journal_of(paths[i]), ignored);
    }
  }
}

}  // namespace quillmar::backups
