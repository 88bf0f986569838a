#pragma once
// "backups.json": the mirror folder and this computer's machine id.
#include <optional>
#include <string>

#include "framework/app.h"

namespace quillmar::backups {

struct BackupPrefs {
  std::optional<std::string> folder;   // the mirror folder
  std::optional<std::string> machine;  // four hexadecimal digits, when valid
};

// Reads "backups.json". A missing, unreadable or malformed file reads as both
// null; a key that is missing or not text reads as null. Never fails.
BackupPrefs read_prefs(const framework::App& app);

// Writes "backups.json" whole, under a temporary name renamed into place, so a
// stopped write never leaves half a file. Throws CommandError with "Data
// folder: {}" when the configuration folder cannot be made, else "Couldn’t save
// that setting: {}".
void write_prefs(const framework::App& app, const BackupPrefs& prefs);

}  // namespace quillmar::backups
