#include "backups/launch_backup.h"

namespace quillmar::backups {

void backup_on_launch(const framework::App& /*app*/) {}

}  // namespace quillmar::backups
