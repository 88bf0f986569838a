#include "backups/export.h"

#include "backups/files.h"
#include "backups/locations.h"
#include "backups/snapshot.h"
#include "framework/command.h"

namespace quillmar::backups {

void export_database(const framework::App& app, const std::filesystem::path& dest) {
  const auto live = catalogue_path(app);
  if (!file_exists(live)) throw framework::CommandError("There is no catalog yet.");
  try {
    snapshot_database(live, dest);
  } catch (const std::exception& e) {
    throw framework::CommandError(std::string("Couldn’t save it: ") + e.what());
  }
}

}  // namespace quillmar::backups
