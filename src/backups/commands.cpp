#include "backups/commands.h"

namespace quillmar::backups {

void register_commands(framework::CommandTable& /*table*/) {}

}  // namespace quillmar::backups
