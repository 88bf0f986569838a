#pragma once
#include "framework/app.h"
#include "framework/json.h"
#include "framework/updater/updater.h"
#include "updates/pending.h"

namespace quillmar::updates {

// The "first-check" marker in the data folder: this installation has made
// its first good check.
std::filesystem::path first_check_marker(const framework::AppPaths& paths);

// Asks the update service. A first check (no marker and no stored last
// check) goes to the service's base address with "?first=1" and writes the
// marker once it succeeds; a missing marker beside a stored last check is
// written at once. Every good check stores its time in "updates.json" (a
// failed write is ignored) and fills `slot` with what it found, or empties
// it. Answers {version, date, notes} or null. Throws CommandError with the
// updater's text (logged as "update check failed: …") or "first check url:
// {error}".
framework::Json check_for_updates(const framework::AppPaths& paths, const framework::updater::UpdaterSettings& settings,
                                  PendingUpdate& slot);

}  // namespace quillmar::updates
