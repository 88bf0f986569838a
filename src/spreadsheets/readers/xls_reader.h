#pragma once
// The xls reader: BIFF8 records of the Workbook stream of a compound file.
#include <memory>
#include <string>

#include "spreadsheets/workbook.h"

namespace quillmar::spreadsheets {

// Reads the workbook globals (sheets, date system, formats, shared strings)
// of the file's bytes. Throws CommandError for a file that is not a compound
// file, has no Workbook stream, is older than Excel 97, is password
// protected, or whose records claim more bytes than they hold.
std::unique_ptr<Workbook> open_xls_bytes(std::string file);

}  // namespace quillmar::spreadsheets
