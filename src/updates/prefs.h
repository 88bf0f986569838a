#pragma once
// The update preferences, "updates.json" in the configuration folder.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "framework/json.h"

namespace quillmar::updates {

struct UpdatePrefs {
  bool auto_check = true;
  std::optional<std::int64_t> last_check;  // Unix seconds of the last good check
  std::optional<std::string> later;        // the version put off with "Later"
};

// {auto, last_check, later}
framework::Json prefs_json(const UpdatePrefs& prefs);

// Reads `config_dir`/updates.json: a missing or unreadable file, or text that
// is not an object, gives the defaults; each missing or mistyped key takes its
// own default. Never throws.
UpdatePrefs read_update_prefs(const std::filesystem::path& config_dir);

// Reads, changes and writes the preferences back whole (two-space JSON, the
// folder created with its parents), all under one process-wide lock, so a
// check finishing on a worker never undoes a switch made meanwhile. Answers
// what was written. Throws CommandError with the system's text when the
// folder cannot be made, or "Couldn’t save update settings: {error}".
UpdatePrefs change_update_prefs(const std::filesystem::path& config_dir, const std::function<void(UpdatePrefs&)>& change);

}  // namespace quillmar::updates
