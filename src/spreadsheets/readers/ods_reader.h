#pragma once
// The ods reader: the tables of an OpenDocument spreadsheet's content part.
#include <memory>

#include "sheet_extras/package/zip_package.h"
#include "spreadsheets/workbook.h"

namespace quillmar::spreadsheets {

// Checks that the package has a content part; its tables are read when first
// asked for. Throws CommandError when there is none.
std::unique_ptr<Workbook> open_ods_package(sheet_extras::ZipPackage package);

}  // namespace quillmar::spreadsheets
