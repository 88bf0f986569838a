/*
 * Takes the copy, compares it with the live catalogue, then syncs it; the path is returned only
 * when all three succeed.
 */
#include "backups/update_copy.h"

#include "backups/copies.h"
#include "backups/files.h"
#include "backups/header_check.h"
#include "backups/locations.h"
#include "framework/command.h"

namespace quillmar::backups {

std::string copy_for_update(const framework::App& app) {
  const auto copy = take_copy(app, "before-update").entry.path;
  verify_copy(catalogue_path(app), copy);
  try {
    sync_file(copy);
    std::error_code ignored;
    // A failed lookup counts as no journal here, while a failed sync stops the update copy.
    if (std::filesystem::exists(journal_of(copy), ignored)) sync_file(journal_of(copy));
  } catch (const std::exception& e) {
    throw framework::CommandError(std::string("The copy couldn’t be written to disk: ") + e.what());
  }
  return copy;
}

}  // namespace quillmar::backups
