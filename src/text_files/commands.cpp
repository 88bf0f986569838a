#include "text_files/commands.h"

namespace quillmar::text_files {

void register_commands(framework::CommandTable& /*table*/) {}

}  // namespace quillmar::text_files
