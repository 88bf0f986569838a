#include "fill/commands.h"

namespace quillmar::fill {

void register_commands(framework::CommandTable& /*table*/) {}

}  // namespace quillmar::fill
