// The XML path: the input becomes the sheet, shared strings, styles and
// workbook parts of an xlsx package (read by the xlsx reader and by the link
// and colour counting) and the content part of an ods package.
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <string>

#include "fuzz_support.h"
#include "sheet_extras/sheet_counts.h"
#include "spreadsheets/readers/ods_reader.h"
#include "spreadsheets/readers/xlsx_reader.h"
#include "workbook_package/zip_package.h"

namespace {

constexpr const char* kWorkbook =
    "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
    "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
    "<sheets><sheet name=\"S\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>";
constexpr const char* kRels =
    "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
    "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet\" "
    "Target=\"worksheets/sheet1.xml\"/></Relationships>";

template <class Open>
void read_package(const std::string& zip, Open open) {
  try {
    auto workbook = open(quillmar::workbook_package::ZipPackage::open_memory(zip));
    quillmar::fuzzing::read_every_sheet(*workbook);
  } catch (const quillmar::framework::CommandError&) {
  }
}

// The counting opens a path of its own: an in-memory file stands in.
void count_package(const std::string& zip) {
  const int fd = memfd_create("fuzz-xlsx", 0);
  if (fd < 0) return;
  if (write(fd, zip.data(), zip.size()) == static_cast<ssize_t>(zip.size())) {
    quillmar::sheet_extras::count_inner("/proc/self/fd/" + std::to_string(fd), "S");
  }
  close(fd);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto parts = quillmar::fuzzing::split_parts(data, size, 4);
  const std::string xlsx = quillmar::fuzzing::stored_zip({{"xl/workbook.xml", parts[3].empty() ? kWorkbook : parts[3]},
                                                          {"xl/_rels/workbook.xml.rels", kRels},
                                                          {"xl/worksheets/sheet1.xml", parts[0]},
                                                          {"xl/sharedStrings.xml", parts[1]},
                                                          {"xl/styles.xml", parts[2]}});
  read_package(xlsx, quillmar::spreadsheets::open_xlsx_package);
  count_package(xlsx);
  read_package(quillmar::fuzzing::stored_zip({{"content.xml", parts[0]}}), quillmar::spreadsheets::open_ods_package);
  return 0;
}
