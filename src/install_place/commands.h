#pragma once
#include "framework/command.h"

namespace quillmar::install_place {

// Adds install_place and move_to_applications to the bridge's table.
void register_commands(framework::CommandTable& table);

}  // namespace quillmar::install_place
