#pragma once
// Taking and listing copies of the catalogue, and the mirror folder.
#include <optional>
#include <string>
#include <vector>

#include "backups/entries.h"
#include "framework/app.h"
#include "framework/json.h"

namespace quillmar::backups {

struct BackupResult {
  BackupEntry entry;  // the new copy in the backups folder
  bool mirrored = false;
  std::optional<std::string> mirror_error;
};

framework::Json to_json(const BackupResult& result);

// Takes a copy of the live catalogue into the backups folder, named by the
// time, this computer's slug and `reason`; prunes the folder; then mirrors the
// copy into the mirror folder when one is set (a mirror failure is reported in
// the result, never thrown). The copy is a verified snapshot renamed into
// place (see snapshot.h). Throws CommandError: "There is no catalog yet.",
// "Backups folder: {}", "Copying: {}", "The copy can’t be read back after
// writing.", or, for a reason that cannot be part of a file name, "That
// backup reason can’t be part of a file name.".
BackupResult take_copy(const framework::App& app, const std::optional<std::string>& reason);

// The copies of the backups folder, then those of the mirror folder when one
// is set, newest first (at equal times local copies first). Never fails.
std::vector<BackupEntry> list_backups(const framework::App& app);

// Checks that `path` is a folder this process can write into, stores it as the
// mirror folder and takes a first copy there. Throws CommandError: "That
// folder isn’t there.", "Into that folder quillmar can’t write.", the errors of
// write_prefs and of take_copy.
BackupResult set_backup_folder(const framework::App& app, const std::string& path);

// Forgets the mirror folder (copies already there stay). Throws write_prefs'
// CommandError.
void clear_backup_folder(const framework::App& app);

}  // namespace quillmar::backups
