#pragma once
// Taking and listing copies of the catalogue, and the mirror folder.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "backups/entries.h"
#include "backups/snapshot.h"
#include "backups/usable.h"
#include "framework/app.h"
#include "framework/json.h"

namespace quillmar::backups {

struct BackupResult {
  BackupEntry entry;  // the new copy in the backups folder
  bool mirrored = false;
  std::optional<std::string> mirror_error;
};

framework::Json to_json(const BackupResult& result);

// Copies of a catalogue that failed the full check are kept this many to a
// folder: enough to hand the broken file to someone who can mend it.
inline constexpr std::size_t kUnusableKept = 3;

struct TakenCopy {
  std::filesystem::path path;
  Verdict verdict;  // of the copy, and so of the catalogue it was taken from
};

// Called once a copy has read all it needs of the live catalogue, before the
// copy is checked: from then on the catalogue may change and be opened.
using CatalogueRead = std::function<void()>;

// Takes a verified snapshot of the live catalogue, read as `reading` says
// (see snapshot.h), and runs the full check on it; `read` is called between
// the two. A copy that passes goes into the backups folder,
// named by the time, this computer's slug and `reason`. One that fails goes
// into the unusable folder instead, its reason followed by "damaged" or
// "newer-version", and only that folder is pruned (to its newest 3): a
// catalogue that cannot be opened never pushes a good copy out. Nothing is
// mirrored. Throws CommandError: "There is no catalog yet.", "Backups folder:
// {}", "Copying: {}", or "That backup reason can’t be part of a file name.".
TakenCopy copy_catalogue(const framework::App& app, const std::optional<std::string>& reason,
                         Reading reading = Reading::Pages, const CatalogueRead& read = {});

// For a copy that passed the check: the read-back, the prune of the backups
// folder (never removing this copy) and the mirror copy when a mirror folder
// is set (a mirror failure is reported in the result, never thrown). Throws
// "The copy can’t be read back after writing." (nothing else then changed).
BackupResult keep_good_copy(const framework::App& app, const TakenCopy& taken);

// copy_catalogue, then keep_good_copy. Throws their CommandError or, when the
// catalogue failed the check, a text saying so and where its copy was kept
// apart.
BackupResult take_copy(const framework::App& app, const std::optional<std::string>& reason,
                       Reading reading = Reading::Pages, const CatalogueRead& read = {});

// The copies of the backups folder, then those of the mirror folder when one
// is set, newest first (at equal times local copies first). Never fails.
std::vector<BackupEntry> list_backups(const framework::App& app);

// Checks that `path` is a folder this process can write into, stores it as the
// mirror folder and takes a first copy there; when that copy cannot be made
// or mirrored the former setting is put back. Throws CommandError: "That
// folder isn’t there.", "Into that folder quillmar can’t write.", the errors of
// write_prefs and of take_copy, or "The first backup couldn’t be saved there:
// {}" with the mirror's error.
BackupResult set_backup_folder(const framework::App& app, const std::string& path);

// Forgets the mirror folder (copies already there stay). Throws write_prefs'
// CommandError.
void clear_backup_folder(const framework::App& app);

}  // namespace quillmar::backups
