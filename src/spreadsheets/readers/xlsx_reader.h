#pragma once
// The xlsx and xlsm reader: workbook, styles, shared strings and sheet parts
// streamed through expat.
#include <memory>

#include "sheet_extras/package/zip_package.h"
#include "spreadsheets/workbook.h"

namespace quillmar::spreadsheets {

// Reads the workbook part, its relationships and the styles of an opened
// package. Throws CommandError or CommandError when the package holds no workbook
// or a part is damaged.
std::unique_ptr<Workbook> open_xlsx_package(sheet_extras::ZipPackage package);

}  // namespace quillmar::spreadsheets
