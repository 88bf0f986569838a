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
#include "backups/staging.h"
#include "framework/database/restore_gate.h"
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

// Copies the chosen file beside the catalogue and verifies it there.
void stage(const fs::path& chosen, const fs::path& staged) {
  try {
    copy_to_stage(chosen, staged);
  } catch (const std::exception& e) {
    throw CommandError(std::string("Restoring: ") + e.what() + ". Nothing was changed.");
  }
  check_stage(staged);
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
// (SQLite cannot read it): the unusable folder, as a damaged copy before the
// restore, so that it pushes no good copy out.
fs::path damaged_before_restore_path(const framework::App& app) {
  const auto folder = unusable_folder(app);
  std::error_code error;
  fs::create_directories(folder, error);
  if (error) throw framework::CommandError(error.message());
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(
                           std::chrono::system_clock::now().time_since_epoch()).count();
  return folder / copy_name(seconds, device_slug(app), "before-restore-damaged");
}

}  // namespace

std::string restore_backup(const framework::App& app, const fs::path& chosen) {
  check_header(chosen);
  const auto live = link_target(catalogue_path(app));
  remove_stale_parts(live.parent_path());
  const auto staged = temp_path_for(live);
  stage(chosen, staged);

  // From here on no write may reach the catalogue: it would land in the file
  // about to be replaced, after the copy kept of it.
  const auto gate = catalogue_path(app);
  framework::database::close_for_restore(gate);
  std::optional<fs::path> kept;
  try {
    const auto taken = copy_catalogue(app, "before-restore");
    kept = taken.path;
    if (taken.verdict.fault == Fault::None) keep_good_copy(app, taken);
  } catch (const CommandError&) {
    // Without a copy, the file itself is kept below; a copy that could not be
    // read back or mirrored is kept all the same.
  }

  const bool had_catalogue = file_exists(live);
  const auto held_journal = temp_path_for(journal_of(live));
  Moves moves;
  try {
    if (had_catalogue && !kept) {
      kept = damaged_before_restore_path(app);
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
    remove_stage(staged);
    std::string message = std::string("Restoring: ") + e.what();
    if (!put_back)
      throw CommandError(message + ". Your catalog as it was is saved at " + kept.value_or(held_journal).string());
    framework::database::reopen_after_restore(gate);
    throw CommandError(message + (had_catalogue ? ". Your catalog is back as it was." : ". Nothing was changed."));
  }
  remove_quietly(held_journal);
  framework::sync_folder(live.parent_path());
  return kept ? kept->string() : "";
}

void finish_unfinished_restore(const framework::App& app) {
  const auto live = link_target(catalogue_path(app));
  const auto folder = live.parent_path();
  // A journal held aside while its catalogue was still in place belongs to it
  // again: the restore stopped before the swap.
  std::error_code error;
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    const auto held = it->path();
    const auto pid = part_owner(held.filename().string());
    if (!pid || !is_stale_owner(*pid) || held != temp_path_for(journal_of(live), *pid)) continue;
    if (file_exists(temp_path_for(live, *pid)) && !file_exists(journal_of(live))) {
      std::error_code ignored;
      fs::rename(held, journal_of(live), ignored);
    }
  }
  remove_stale_parts(folder, StaleParts::AtStart);
}

}  // namespace quillmar::backups
