/*
 * Carries out an install as a fixed sequence: check that there is a bundle and a pending update,
 * back up, download, install, clean up. Errors are rethrown with a "backup: " or "install: "
 * prefix that tells the caller which stage stopped. Progress goes out through `send` during the
 * call, and the slot is only read, so a failed install can be retried without a new check.
 */
#include "updates/install.h"

#include "backups/update_copy.h"
#include "framework/command.h"
#include "framework/log.h"
#include "updates/log_target.h"

namespace quillmar::updates {

namespace fs = std::filesystem;
namespace updater = framework::updater;
using framework::CommandError;
using framework::Json;

InstalledUpdate install_pending_update(const framework::App& app, const updater::UpdaterSettings& settings,
                                       const PendingUpdate& slot, const std::optional<fs::path>& bundle,
                                const std::function<void(const Json&)>& send) {
  // Before anything else: a copy that cannot replace itself takes no backup.
  if (!bundle) throw CommandError(std::string(kNotInstalled));
  const auto update = slot.get();
  if (!update) throw CommandError("No update to install — check again.");

  std::string copy;
  try {
    copy = backups::copy_for_update(app);
  } catch (const CommandError& e) {
    framework::log::error(kLogTarget, std::string("update: backup failed, nothing installed: ") + e.what());
    throw CommandError(std::string("backup: ") + e.what());
  }
  framework::log::info(kLogTarget, "update: installing " + update->version + " (backup " + copy + " checked)");

  // For a bundle /opt/app the archive is /opt/.app-download. The path must not end in "/", or
  // filename() would be empty.
  const fs::path archive = bundle->parent_path() / ("." + bundle->filename().string() + "-download");
  std::error_code ignored;
  try {
    updater::download_update(*update, archive, [&](std::uint64_t done, std::optional<std::uint64_t> total) {
      // `total` is null when the download's length is not known, so a receiver must not divide by
      // it unasked.
      send({{"kind", "progress"}, {"done", done}, {"total", total ? Json(*total) : Json(nullptr)}});
    });
    send({{"kind", "installing"}});
    const fs::path program = updater::install_update(*update, archive, *bundle, settings.public_key);
    // The result of the removal is ignored: a leftover archive must not turn a finished install
    // into a failure.
    fs::remove(archive, ignored);
    return {update->version, program};
  } catch (const CommandError& e) {
    // Also runs when the download failed early; removing a file that was never created is no error
    // here.
    fs::remove(archive, ignored);
    framework::log::error(kLogTarget, std::string("update install failed: ") + e.what());
    throw CommandError(std::string("install: ") + e.what());
  }
}

// Deletes the whole old bundle tree, so call it only once the new program no longer needs the old
// one to fall back on.
void remove_replaced_bundle(const fs::path& bundle) {
  std::error_code ignored;
  fs::remove_all(updater::old_bundle_of(bundle), ignored);
}

}  // namespace quillmar::updates
