#include "backups/snapshot.h"

#include <future>
#include <stdexcept>
#include <string>

#include "backups/files.h"
#include "backups/header_check.h"
#include "backups/locations.h"
#include "backups/sqlite_file.h"
#include "backups/whole_copy.h"
#include "framework/command.h"
#include "framework/replace_file.h"

namespace quillmar::backups {
namespace {

// SQLite maps at most 2 GiB by default; a larger catalogue reads the rest.
constexpr std::int64_t kMappedBytes = std::int64_t{1} << 31;

// Copies every page of `source` into the new file `temp` and answers the
// size the copy must have.
std::uintmax_t copy_pages(const std::filesystem::path& source, const std::filesystem::path& temp) {
  // Made here rather than by SQLite so that a folder we may not write into is
  // reported with the system's own words.
  create_new_file(temp);
  SqliteFile from(source, /*writable=*/false);
  // Pages read through a map are not copied once more into SQLite's cache.
  from.execute("PRAGMA mmap_size=" + std::to_string(kMappedBytes));
  SqliteFile to(temp, /*writable=*/true);
  // The copy is forced to disk as a whole below; a journal of an empty file
  // protects nothing.
  to.execute("PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF");
  sqlite3_backup* backup = sqlite3_backup_init(to.get(), "main", from.get(), "main");
  if (!backup) to.fail();
  const int step = sqlite3_backup_step(backup, -1);
  const auto pages = static_cast<std::uintmax_t>(sqlite3_backup_pagecount(backup));
  const int finish = sqlite3_backup_finish(backup);
  if (step != SQLITE_DONE || finish != SQLITE_OK) to.fail();
  const auto page_size = static_cast<std::uintmax_t>(to.integer("PRAGMA page_size"));
  to.close();
  return pages * page_size;
}

}  // namespace

std::filesystem::path snapshot_database(const std::filesystem::path& source, const std::filesystem::path& dest,
                                        Reading reading, const PlaceSnapshot& place) {
  const auto temp = temp_path_for(dest);
  std::error_code ignored;
  const auto remove_temp = [&] {
    for (const auto& path : {temp, journal_of(temp)}) std::filesystem::remove(path, ignored);
  };
  remove_temp();
  std::filesystem::path final_path;
  try {
    const auto expected = reading == Reading::Pages ? copy_pages(source, temp) : copy_whole_database(source, temp);
    // A whole file's header may be older than the journal beside it, which
    // `place` folds in; its check reads every page.
    if (reading == Reading::Pages) check_header(temp);
    const auto written = size_of(temp);
    if (written != expected)
      throw framework::CommandError("the copy came out " + std::to_string(written) + " bytes instead of " +
                               std::to_string(expected));
    // The disk takes the copy while `place` checks it; the sync after the
    // check also covers anything the check wrote, and finds little left.
    auto written_out = std::async(std::launch::async, [&] { sync_file(temp); });
    final_path = place(temp);
    written_out.get();
    sync_file(temp);
    rename_file(temp, final_path);
  } catch (...) {
    remove_temp();
    throw;
  }
  framework::sync_folder(final_path.parent_path());
  return final_path;
}

void snapshot_database(const std::filesystem::path& source, const std::filesystem::path& dest) {
  snapshot_database(source, dest, Reading::Pages, [&](const std::filesystem::path&) { return dest; });
}

}  // namespace quillmar::backups
