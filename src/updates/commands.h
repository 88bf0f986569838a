#pragma once
#include "framework/command.h"

namespace quillmar::updates {

// Adds the update commands to the bridge's table.
void register_commands(framework::CommandTable& table);

}  // namespace quillmar::updates
