#pragma once
#include "framework/command.h"

namespace quillmar::usage {

// Adds this module's commands to the bridge's table.
void register_commands(framework::CommandTable& table);

}  // namespace quillmar::usage
