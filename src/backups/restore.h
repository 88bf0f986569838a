#pragma once
#include <filesystem>
#include <string>

#include "framework/app.h"

namespace quillmar::backups {

// Puts the copy at `chosen` in place of the live catalogue, never leaving the
// user without one:
// 1. the chosen file passes the header check, is copied beside the catalogue
//    under a temporary name (with its journal, when one lies beside it) and is
//    verified there by SQLite (quick_check, journal folded in), so a bad copy
//    changes nothing;
// 2. the current catalogue is kept as a copy with the reason
//    "before-restore" (a snapshot, or, when none can be taken, the file
//    itself moved into the backups folder);
// 3. the verified file is renamed over the catalogue, the old journal moved
//    out of the way first; on any failure the old files are put back.
// Answers the kept copy's path, or "" when there was no catalogue. The caller
// closes its connections first and restarts afterwards. Throws CommandError
// with the header check's message, "The copy is damaged: {}", "Restoring: {}.
// Nothing was changed.", "Restoring: {}. Your catalog is back as it was." or,
// when even putting it back failed, "Restoring: {}. Your catalog as it was is
// saved at {}".
std::string restore_backup(const framework::App& app, const std::filesystem::path& chosen);

}  // namespace quillmar::backups
