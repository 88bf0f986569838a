/*
 * Creating the folder is no error when it already exists, so a first visit works like later ones;
 * a failed creation stops before the file manager is asked.
 */
#include "backups/reveal.h"

#include "backups/locations.h"
#include "framework/command.h"
#include "framework/opener.h"

namespace quillmar::backups {

void reveal_backups(const framework::App& app) {
  const auto folder = backups_folder(app);
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) throw framework::CommandError("Backups folder: " + error.message());
  framework::opener::open_in_file_manager(folder.string());
}

}  // namespace quillmar::backups
