#pragma once
// The xlsx and xlsm reader: workbook, styles, shared strings and sheet parts
// streamed through expat.
#include <memory>

#include "spreadsheets/workbook.h"
#include "workbook_package/zip_package.h"

namespace quillmar::spreadsheets {

// Reads the workbook part, its relationships and the styles of an opened
// package. Throws CommandError or CommandError when the package holds no workbook
// or a part is damaged.
std::unique_ptr<Workbook> open_xlsx_package(workbook_package::ZipPackage package);

}  // namespace quillmar::spreadsheets
