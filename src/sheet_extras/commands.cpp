#include "sheet_extras/commands.h"

namespace quillmar::sheet_extras {

void register_commands(framework::CommandTable& /*table*/) {}

}  // namespace quillmar::sheet_extras
