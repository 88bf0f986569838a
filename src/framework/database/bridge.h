#pragma once
// The database bridge: the framework commands plugin:sql|load, select, execute
// and close over SQLite files in the configuration folder.
#include <string>
#include <vector>

#include "framework/command.h"
#include "framework/database/migration.h"
#include "framework/database/page_request.h"

namespace quillmar::framework::database {

// Registers the bridge's commands into the framework command table. Only
// `connection` ("sqlite:NAME") loads, and its migrations run on its first
// load; each select and execute is held to `limits`.
void register_commands(CommandTable& framework_commands, std::string connection,
                       std::vector<Migration> migrations, const RequestLimits& limits = kPageRequestLimits);

}  // namespace quillmar::framework::database
