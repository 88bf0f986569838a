#include "diag/commands.h"

namespace quillmar::diag {

void register_commands(framework::CommandTable& /*table*/) {}

}  // namespace quillmar::diag
