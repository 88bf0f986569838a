#pragma once
#include "framework/command.h"

namespace quillmar::text_files {

// Adds this module's commands to the bridge's table.
void register_commands(framework::CommandTable& table);

}  // namespace quillmar::text_files
