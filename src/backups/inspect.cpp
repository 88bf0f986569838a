#include "backups/inspect.h"

#include "backups/header_check.h"
#include "framework/command.h"

namespace quillmar::backups {

BackupEntry inspect_copy(const std::filesystem::path& path) {
  check_header(path);
  auto entry = entry_from(path, kPlaceFile);
  if (!entry) throw framework::CommandError("The file can’t be read.");
  return std::move(*entry);
}

}  // namespace quillmar::backups
