#pragma once
#include "framework/command.h"

namespace quillmar::spreadsheets {

// Adds list_spreadsheet_sheets and read_spreadsheet_sheet to the bridge's table.
void register_commands(framework::CommandTable& table);

}  // namespace quillmar::spreadsheets
