#include "framework/database/bridge.h"

namespace quillmar::framework::database {

void register_commands(CommandTable& /*framework_commands*/, std::string /*connection*/,
                       std::vector<Migration> /*migrations*/) {}

}  // namespace quillmar::framework::database
