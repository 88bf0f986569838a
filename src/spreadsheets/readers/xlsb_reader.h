#pragma once
// The xlsb reader: BIFF12 records of the workbook, styles, shared strings and
// sheet parts of a zip package.
#include <memory>

#include "spreadsheets/workbook.h"
#include "workbook_package/zip_package.h"

namespace quillmar::spreadsheets {

// Reads the workbook part, its relationships and the styles. Throws CommandError
// or CommandError when the package holds no workbook or a part is damaged.
std::unique_ptr<Workbook> open_xlsb_package(workbook_package::ZipPackage package);

}  // namespace quillmar::spreadsheets
