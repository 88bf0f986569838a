#include "spreadsheets/commands.h"

namespace quillmar::spreadsheets {

void register_commands(framework::CommandTable& /*table*/) {}

}  // namespace quillmar::spreadsheets
