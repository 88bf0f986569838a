#include "track_files/commands.h"

namespace quillmar::track_files {

void register_commands(framework::CommandTable& /*table*/) {}

}  // namespace quillmar::track_files
