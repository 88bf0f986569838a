#include "backups/restore.h"

#include <chrono>
#include <optional>
#include <utility>
#include <vector>

#include "backups/copies.h"
#include "backups/device.h"
#include "backups/files.h"
#include "backups/header_check.h"
#include "backups/locations.h"
#include "backups/names.h"
#include "backups/sqlite_file.h"
#include "framework/command.h"
#include "framework/replace_file.h"

namespace quillmar::backups {
namespace {

using framework::CommandError;
namespace fs = std::filesystem;

void remove_quietly(const fs::path& path) {
  std::error_code ignored;
  fs::remove(path, ignored);
}

void remove_with_journals(const fs::path& database) {
  remove_quietly(database);
  remove_quietly(journal_of(database));
  remove_quietly(shared_memory_of(database));
}

// Opens the staged file as a database, checks every page and folds its
// journal into it, so that one whole file goes into place.
void check_and_fold(const fs::path& staged) {
  SqliteFile file(staged, /*writable=*/true);
  const auto verdict = file.text("PRAGMA quick_check");
  if (verdict != "ok") throw framework::CommandError(verdict);
  if (file.text("PRAGMA journal_mode") == "wal" && file.integer("PRAGMA wal_checkpoint(TRUNCATE)") != 0)
    throw framework::CommandError("its journal could not be folded in");
  file.close();
}

// Copies the chosen file (and its journal) to `staged` and verifies it there.
void stage(const fs::path& chosen, const fs::path& staged) {
  remove_with_journals(staged);
  try {
    copy_file_atomically(chosen, staged);
    if (is_non_empty_file(journal_of(chosen))) copy_file_atomically(journal_of(chosen), journal_of(staged));
  } catch (const std::exception& e) {
    remove_with_journals(staged);
    throw CommandError(std::string("Restoring: ") + e.what() + ". Nothing was changed.");
  }
  try {
    check_and_fold(staged);
    remove_quietly(journal_of(staged));
    remove_quietly(shared_memory_of(staged));
    check_header(staged);
    sync_file(staged);
  } catch (const std::exception& e) {
    remove_with_journals(staged);
    throw CommandError(std::string("The copy is damaged: ") + e.what());
  }
}

std::int64_t now_seconds() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

// A catalogue the user linked elsewhere is replaced where it really lies (as
// SQLite puts its journal there too), keeping the link.
fs::path link_target(const fs::path& path) {
  std::error_code error;
  auto target = fs::canonical(path, error);
  return error ? path : target;
}

// Renames made during the swap, undone in reverse on failure.
class Moves {
 public:
  void move(const fs::path& from, const fs::path& to) {
    rename_file(from, to);
    done_.emplace_back(from, to);
  }
  // True when every file is back where it was.
  bool undo() noexcept {
    bool all_back = true;
    for (auto it = done_.rbegin(); it != done_.rend(); ++it)
      all_back = ::rename(it->second.c_str(), it->first.c_str()) == 0 && all_back;
    done_.clear();
    return all_back;
  }

 private:
  std::vector<std::pair<fs::path, fs::path>> done_;
};

// Where the catalogue file itself goes when no snapshot of it could be taken
// (it may be damaged): the backups folder, under the before-restore name.
fs::path before_restore_path(const framework::App& app) {
  const auto folder = backups_folder(app);
  std::error_code error;
  fs::create_directories(folder, error);
  if (error) throw framework::CommandError(error.message());
  return folder / copy_name(now_seconds(), device_slug(app), "before-restore");
}

}  // namespace

std::string restore_backup(const framework::App& app, const fs::path& chosen) {
  check_header(chosen);
  const auto live = link_target(catalogue_path(app));
  remove_stale_parts(live.parent_path());
  const auto staged = temp_path_for(live);
  stage(chosen, staged);

  std::optional<fs::path> kept;
  try {
    kept = take_copy(app, "before-restore").entry.path;
  } catch (const CommandError&) {
    // Handled below: the file itself is kept instead.
  }

  const bool had_catalogue = file_exists(live);
  const auto held_journal = temp_path_for(journal_of(live));
  Moves moves;
  try {
    if (had_catalogue && !kept) {
      kept = before_restore_path(app);
      moves.move(live, *kept);
      if (file_exists(journal_of(live))) moves.move(journal_of(live), journal_of(*kept));
    } else if (file_exists(journal_of(live))) {
      // The old journal must never be applied to the restored file.
      moves.move(journal_of(live), held_journal);
    }
    remove_quietly(shared_memory_of(live));
    rename_file(staged, live);
  } catch (const std::exception& e) {
    const bool put_back = moves.undo();
    remove_with_journals(staged);
    std::string message = std::string("Restoring: ") + e.what();
    if (!put_back)
      throw CommandError(message + ". Your catalog as it was is saved at " + kept.value_or(held_journal).string());
    throw CommandError(message + (had_catalogue ? ". Your catalog is back as it was." : ". Nothing was changed."));
  }
  remove_quietly(held_journal);
  framework::sync_folder(live.parent_path());
  return kept ? kept->string() : "";
}

}  // namespace quillmar::backups
