/*
 * Takes the launch copy after dealing with an unfinished restore, and records how it went. A
 * failed mirror is only logged as a warning, while a failed copy is also kept through
 * remember_launch_error.
 */
#include "backups/launch_backup.h"

#include "backups/copies.h"
#include "backups/files.h"
#include "backups/launch_error.h"
#include "backups/locations.h"
#include "backups/restore.h"
#include "framework/log.h"

namespace quillmar::backups {
namespace {

constexpr const char* kLogTarget = "quillmar::backups";

}  // namespace

void backup_on_launch(const framework::App& app, const CatalogueRead& read) {
  finish_unfinished_restore(app);
  // Asked before copying, so the handler can tell a first launch from a real failure.
  const bool had_catalogue = file_exists(catalogue_path(app));
  try {
    const auto result = take_copy(app, std::nullopt, Reading::WholeFile, read);
    if (result.mirror_error) framework::log::warn(kLogTarget, "launch backup: mirror failed: " + *result.mirror_error);
    framework::log::info(kLogTarget, "launch backup: ok");
  } catch (const std::exception& e) {
    // A first launch has no catalogue yet: nothing went wrong.
    if (!had_catalogue) return;
    framework::log::error(kLogTarget, std::string("launch backup FAILED: ") + e.what());
    remember_launch_error(e.what());
  }
}

}  // namespace quillmar::backups
