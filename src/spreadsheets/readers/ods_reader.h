#pragma once
// The ods reader: the tables of an OpenDocument spreadsheet's content part.
#include <memory>

#include "spreadsheets/workbook.h"
#include "workbook_package/zip_package.h"

namespace quillmar::spreadsheets {

// Checks that the package has a content part; its tables are read when first
// asked for. Throws CommandError when there is none.
std::unique_ptr<Workbook> open_ods_package(workbook_package::ZipPackage package);

}  // namespace quillmar::spreadsheets
