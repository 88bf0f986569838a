/*
 * Loads the update preferences from a small JSON file and saves changes to it. Reading and
 * changing both take the process-wide lock and then call read_unlocked, which must not lock for
 * itself because the mutex is not recursive. A change is one locked sequence of read, edit, folder
 * creation and file replacement, and its errors reach the caller, while bad stored content falls
 * back to defaults.
 */
#include "updates/prefs.h"

#include <fstream>
#include <iterator>
#include <mutex>

#include "framework/command.h"
#include "framework/replace_file.h"
#include "framework/system_text.h"

namespace quillmar::updates {

namespace fs = std::filesystem;
using framework::Json;

namespace {

constexpr const char* kFileName = "updates.json";
// A preference file is a few dozen bytes; anything far larger is not ours.
constexpr std::size_t kMaxFile = 64 * 1024;

std::mutex& prefs_lock() {
  static std::mutex lock;
  return lock;
}

UpdatePrefs read_unlocked(const fs::path& config_dir) {
  UpdatePrefs prefs;
  std::ifstream file(config_dir / kFileName, std::ios::binary);
  if (!file) return prefs;
  // At most 64 KiB is read; gcount then trims the buffer to what arrived, so a short file leaves
  // no trailing zero bytes for the parser.
  std::string text(kMaxFile, '\0');
  file.read(text.data(), static_cast<std::streamsize>(text.size()));
  text.resize(static_cast<std::size_t>(file.gcount()));
  const Json stored = framework::parse_bounded_or_discarded(text);
  if (!stored.is_object()) return prefs;
  // contains comes first because operator[] on a const object cannot add a missing key.
  if (stored.contains("auto") && stored["auto"].is_boolean()) prefs.auto_check = stored["auto"].get<bool>();
  if (stored.contains("last_check") && stored["last_check"].is_number_integer()) {
    prefs.last_check = stored["last_check"].get<std::int64_t>();
  }
  if (stored.contains("later") && stored["later"].is_string()) prefs.later = stored["later"].get<std::string>();
  return prefs;
}

}  // namespace

Json prefs_json(const UpdatePrefs& prefs) {
  return {{"auto", prefs.auto_check},
          {"last_check", prefs.last_check ? Json(*prefs.last_check) : Json(nullptr)},
          {"later", prefs.later ? Json(*prefs.later) : Json(nullptr)}};
}

UpdatePrefs read_update_prefs(const fs::path& config_dir) {
  std::lock_guard hold(prefs_lock());
  return read_unlocked(config_dir);
}

UpdatePrefs change_update_prefs(const fs::path& config_dir, const std::function<void(UpdatePrefs&)>& change) {
  std::lock_guard hold(prefs_lock());
  UpdatePrefs prefs = read_unlocked(config_dir);
  // The callback runs with the lock held, so calling read_update_prefs or change_update_prefs from
  // it would deadlock.
  change(prefs);
  std::error_code error;
  fs::create_directories(config_dir, error);
  if (error) throw framework::CommandError(framework::system_text(error.value()));
  // The keys in their documented order, which the JSON object's sorting gives.
  const std::string text = prefs_json(prefs).dump(2);
  try {
    framework::replace_file_contents(config_dir / kFileName, text);
  } catch (const framework::CommandError& e) {
    throw framework::CommandError(std::string("Couldn’t save update settings: ") + e.what());
  }
  return prefs;
}

}  // namespace quillmar::updates
