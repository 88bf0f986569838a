#pragma once
#include "framework/command.h"

namespace quillmar::sheet_extras {

// Adds this module's commands to the bridge's table.
void register_commands(framework::CommandTable& table);

}  // namespace quillmar::sheet_extras
