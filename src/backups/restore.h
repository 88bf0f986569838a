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
//    "before-restore" (a snapshot, kept apart when it fails the full check,
//    or, when none can be taken, the file itself moved into the unusable
//    folder);
// 3. the verified file is renamed over the catalogue, the old journal moved
//    out of the way first; on any failure the old files are put back.
// From step 2 on, the bridge refuses every request on the catalogue and has
// closed its connections (see restore_gate.h); it opens again only when the
// old files were put back. Answers the kept copy's path, or "" when there was
// no catalogue. The caller restarts afterwards. Throws CommandError
// with the header check's message, "The copy is damaged: {}", "Restoring: {}.
// Nothing was changed.", "Restoring: {}. Your catalog is back as it was." or,
// when even putting it back failed, "Restoring: {}. Your catalog as it was is
// saved at {}".
std::string restore_backup(const framework::App& app, const std::filesystem::path& chosen);

// Run at start, before anything opens the catalogue: removes what a restore
// stopped part way left beside the catalogue (its staged copy, that copy's
// journals, the old journal held aside), putting the held journal back when
// the swap had not happened yet. Failures are ignored.
void finish_unfinished_restore(const framework::App& app);

}  // namespace quillmar::backups
