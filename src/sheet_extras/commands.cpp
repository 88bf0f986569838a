#include "sheet_extras/commands.h"

namespace quillmar::sheet_extras {

// The counting has no command of its own: read_spreadsheet_sheet runs it.
void register_commands(framework::CommandTable& /*table*/) {}

}  // namespace quillmar::sheet_extras
