/*
 * Vets a file offered for restoring, running the cheap header check before the costly staged one.
 */
#include "backups/inspect.h"

#include "backups/files.h"
#include "backups/header_check.h"
#include "backups/locations.h"
#include "backups/staging.h"
#include "framework/command.h"

namespace quillmar::backups {

BackupEntry inspect_copy(const framework::App& app, const std::filesystem::path& path) {
  check_header(path);
  auto entry = entry_from(path, kPlaceFile);
  if (!entry) throw framework::CommandError("The file can’t be read.");
  const auto staged = temp_path_for(catalogue_path(app));
  try {
    copy_to_stage(path, staged);
  } catch (const std::exception& e) {
    throw framework::CommandError(std::string("The file can’t be read: ") + e.what());
  }
  // Kept outside the try block so that check_stage's message reaches the caller without the "can’t
  // be read" prefix.
  check_stage(staged);
  remove_stage(staged);
  return std::move(*entry);
}

}  // namespace quillmar::backups
