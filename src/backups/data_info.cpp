/*
 * Gathers the state of the catalogue file, the preferences and the copies into one JSON object,
 * reading it all afresh on each call.
 */
#include "backups/data_info.h"

#include <sys/stat.h>

#include "backups/copies.h"
#include "backups/device.h"
#include "backups/launch_error.h"
#include "backups/locations.h"
#include "backups/prefs.h"

namespace quillmar::backups {
namespace {

framework::Json null_or(const std::optional<std::string>& text) {
  return text ? framework::Json(*text) : framework::Json(nullptr);
}

}  // namespace

framework::Json data_info(const framework::App& app) {
  const auto live = catalogue_path(app);
  struct stat info {};
  // Measures the main file alone, so pages still in a journal beside it are not counted.
  const std::uintmax_t db_size = ::stat(live.c_str(), &info) == 0 ? static_cast<std::uintmax_t>(info.st_size) : 0;
  const auto prefs = read_prefs(app);

  framework::Json last_backup = nullptr;
  std::size_t count = 0;
  for (const auto& entry : list_backups(app)) {
    if (!entry.intact) continue;
    // The list comes newest first, so the first intact entry is the latest. With a broken copy
    // followed by two intact ones, the second entry is reported and the count is 2.
    if (count++ == 0) last_backup = to_json(entry);
  }
  std::error_code ignored;
  // With the error code an unreachable folder gives false instead of an exception.
  const bool folder_ok = prefs.folder && std::filesystem::is_directory(*prefs.folder, ignored);

  return {{"db_path", live.string()},
          {"db_size", db_size},
          {"backups_dir", backups_folder(app).string()},
          {"folder", null_or(prefs.folder)},
          {"folder_ok", folder_ok},
          {"last_backup", last_backup},
          {"count", count},
          {"launch_error", null_or(launch_error())},
          {"device", device_slug(app)}};
}

}  // namespace quillmar::backups
