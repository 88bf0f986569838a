#include "backups/copies.h"

#include <chrono>
#include <fstream>

#include "backups/device.h"
#include "backups/files.h"
#include "backups/locations.h"
#include "backups/names.h"
#include "backups/prefs.h"
#include "backups/prune.h"
#include "backups/snapshot.h"
#include "framework/command.h"

namespace quillmar::backups {
namespace {

using framework::CommandError;

std::int64_t now_seconds() {
  const auto since_epoch = std::chrono::system_clock::now().time_since_epoch();
  return std::chrono::duration_cast<std::chrono::seconds>(since_epoch).count();
}

// The copy's path in `folder`, named by the time. A name is one second's:
// a copy taken in the same second as another (a launch right after "Back up
// now") takes the next free second rather than replace it. Never fails.
std::filesystem::path free_copy_path(const std::filesystem::path& folder, const std::string& slug,
                                     const std::optional<std::string>& reason) {
  for (std::int64_t seconds = now_seconds();; ++seconds) {
    auto path = folder / copy_name(seconds, slug, reason);
    std::error_code error;
    // A folder that cannot be looked into fails at the copy itself, with its own error.
    if (!std::filesystem::exists(path, error) || error) return path;
  }
}

bool is_folder(const std::filesystem::path& path) {
  std::error_code error;
  return std::filesystem::is_directory(path, error);
}

// Copies the new local copy into the mirror folder when one is set.
void mirror_copy(const framework::App& app, const std::filesystem::path& local, BackupResult& result) {
  const auto folder_text = read_prefs(app).folder;
  if (!folder_text) return;
  const std::filesystem::path folder = *folder_text;
  if (!is_folder(folder)) {
    result.mirror_error = "the folder isn’t reachable";
    return;
  }
  remove_stale_parts(folder);
  try {
    copy_file_atomically(local, folder / local.filename());
  } catch (const std::exception& e) {
    result.mirror_error = e.what();
    return;
  }
  prune(folder, PruneGroups::PerDevice);
  result.mirrored = true;
}

bool can_write_into(const std::filesystem::path& folder) {
  const auto probe = folder / ".quillmar-write-test";
  {
    std::ofstream out(probe, std::ios::binary | std::ios::trunc);
    out << "ok";
    out.close();
    if (!out) return false;
  }
  std::error_code ignored;
  std::filesystem::remove(probe, ignored);
  return true;
}

}  // namespace

framework::Json to_json(const BackupResult& result) {
  return {{"entry", to_json(result.entry)},
          {"mirrored", result.mirrored},
          {"mirror_error", result.mirror_error ? framework::Json(*result.mirror_error) : framework::Json(nullptr)}};
}

BackupResult take_copy(const framework::App& app, const std::optional<std::string>& reason) {
  if (reason && !is_valid_reason(*reason)) throw CommandError("That backup reason can’t be part of a file name.");
  const auto live = catalogue_path(app);
  if (!file_exists(live)) throw CommandError("There is no catalog yet.");

  const auto folder = backups_folder(app);
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) throw CommandError("Backups folder: " + error.message());
  remove_stale_parts(folder);

  const auto local = free_copy_path(folder, device_slug(app), reason);
  try {
    snapshot_database(live, local);
  } catch (const std::exception& e) {
    throw CommandError(std::string("Copying: ") + e.what());
  }
  prune(folder, PruneGroups::All);

  BackupResult result;
  mirror_copy(app, local, result);
  auto entry = entry_from(local, kPlaceLocal);
  if (!entry) throw CommandError("The copy can’t be read back after writing.");
  result.entry = std::move(*entry);
  return result;
}

std::vector<BackupEntry> list_backups(const framework::App& app) {
  auto entries = copies_in(backups_folder(app), kPlaceLocal);
  if (const auto folder = read_prefs(app).folder) {
    auto mirrored = copies_in(*folder, kPlaceFolder);
    entries.insert(entries.end(), mirrored.begin(), mirrored.end());
  }
  sort_newest_first(entries);
  return entries;
}

BackupResult set_backup_folder(const framework::App& app, const std::string& path) {
  if (!is_folder(path)) throw CommandError("That folder isn’t there.");
  if (!can_write_into(path)) throw CommandError("Into that folder quillmar can’t write.");
  auto prefs = read_prefs(app);
  prefs.folder = path;
  write_prefs(app, prefs);
  return take_copy(app, std::nullopt);
}

void clear_backup_folder(const framework::App& app) {
  auto prefs = read_prefs(app);
  prefs.folder.reset();
  write_prefs(app, prefs);
}

}  // namespace quillmar::backups
