#pragma once
// The database bridge: the framework commands plugin:sql|load, select, execute
// and close over SQLite files in the configuration folder.
#include <string>
#include <vector>

#include "framework/command.h"
#include "framework/database/migration.h"

namespace quillmar::framework::database {

// Registers the bridge's commands into the framework command table. The
// migrations run on the first load of `connection` ("sqlite:NAME").
void register_commands(CommandTable& framework_commands, std::string connection,
                       std::vector<Migration> migrations);

}  // namespace quillmar::framework::database
