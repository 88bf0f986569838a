/*
 * Loads and saves the two backup preferences as a small JSON file. Reading falls back to nulls on
 * bad input, while writing reports its failures as CommandError.
 */
#include "backups/prefs.h"

#include <fstream>
#include <iterator>

#include "backups/files.h"
#include "backups/locations.h"
#include "framework/command.h"
#include "framework/json.h"

namespace quillmar::backups {
namespace {

std::optional<std::string> text_or_null(const framework::Json& object, const char* key) {
  const auto found = object.find(key);
  // A value of another type, such as a number, counts as missing, so get cannot throw on it.
  if (found == object.end() || !found->is_string()) return std::nullopt;
  return found->get<std::string>();
}

framework::Json null_or(const std::optional<std::string>& value) {
  return value ? framework::Json(*value) : framework::Json(nullptr);
}

}  // namespace

BackupPrefs read_prefs(const framework::App& app) {
  std::ifstream in(prefs_path(app), std::ios::binary);
  if (!in) return {};
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const auto parsed = framework::parse_bounded_or_discarded(text);
  if (!parsed.is_object()) return {};
  return {text_or_null(parsed, "folder"), text_or_null(parsed, "machine")};
}

void write_prefs(const framework::App& app, const BackupPrefs& prefs) {
  std::error_code error;
  // A folder that already exists is no error here.
  std::filesystem::create_directories(app.paths().config_dir, error);
  if (error) throw framework::CommandError("Data folder: " + error.message());

  // The object is built afresh, so any other key in the old file is lost on saving. To change one
  // preference, callers must pass the other along too, since an empty one is written as null.
  framework::Json object = framework::Json::object();
  object["folder"] = null_or(prefs.folder);
  object["machine"] = null_or(prefs.machine);
  try {
    write_file_atomically(prefs_path(app), object.dump(2) + "\n");
  } catch (const std::exception& e) {
    throw framework::CommandError(std::string("Couldn’t save that setting: ") + e.what());
  }
}

}  // namespace quillmar::backups
