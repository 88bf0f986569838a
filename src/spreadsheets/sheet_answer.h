#pragma once
// read_spreadsheet_sheet's answer as JSON text, written straight from the grid:
// a sheet of millions of cells would cost a value per cell built first, and
// millions of strings to parse on the page. The cells travel as one text cut
// by a separator no cell holds, which both script engines split natively:
// {"cells": "A1␟B1␟…␟A2␟…", "colored", "columns", "links", "name", "rows",
// "separator", "unmerged"}, the separator one character. A grid holding
// every character that could separate sends "cells" as an array of texts
// instead, with no "separator". Either way the cells run row after row.
#include <string>

#include "spreadsheets/sheet_reading.h"

namespace quillmar::spreadsheets {

// The answer; the grid is freed once its cells are written.
std::string sheet_answer_text(SheetData& data);

}  // namespace quillmar::spreadsheets
