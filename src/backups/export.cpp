/*
 * Saves the catalogue to a chosen path through snapshot_database. Two refusals come first, for a
 * missing catalogue and for a destination that is one of its own files; later failures are
 * rethrown with a prefix for people.
 */
#include "backups/export.h"

#include "backups/files.h"
#include "backups/locations.h"
#include "backups/snapshot.h"
#include "framework/command.h"

namespace quillmar::backups {
namespace {

// Saving over the catalogue or its journal would replace the file that open
// connections are writing.
bool is_catalogue_file(const std::filesystem::path& live, const std::filesystem::path& dest) {
  for (const auto& own : {live, journal_of(live), shared_memory_of(live)}) {
    std::error_code error;
    // Compares the files themselves, so a link or another spelling of the path is caught too. A
    // destination that does not exist yet matches none.
    if (std::filesystem::equivalent(own, dest, error)) return true;
  }
  return false;
}

}  // namespace

void export_database(const framework::App& app, const std::filesystem::path& dest) {
  const auto live = catalogue_path(app);
  if (!file_exists(live)) throw framework::CommandError("There is no catalog yet.");
  if (is_catalogue_file(live, dest)) throw framework::CommandError("Couldn’t save it: that is the catalog itself.");
  try {
    snapshot_database(live, dest);
  } catch (const std::exception& e) {
    throw framework::CommandError(std::string("Couldn’t save it: ") + e.what());
  }
}

}  // namespace quillmar::backups
