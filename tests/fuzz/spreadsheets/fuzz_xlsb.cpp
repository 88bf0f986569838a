// The xlsb reader: the input becomes the workbook, sheet, shared strings and
// styles parts of a package with fixed relationships.
#include <cstdint>

#include "fuzz_support.h"
#include "spreadsheets/readers/xlsb_reader.h"
#include "workbook_package/zip_package.h"

namespace {

// Wraps four slices of the input in an in-memory zip, opens it and reads its sheets, so mutated
// bytes reach the binary parts without first having to form a valid archive. The relationships
// never vary: rId1 leads to worksheets/sheet1.bin, the entry that holds the second slice.
constexpr const char* kRels =
    "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
    "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet\" "
    "Target=\"worksheets/sheet1.bin\"/></Relationships>";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto parts = quillmar::fuzzing::split_parts(data, size, 4);
  const std::string zip = quillmar::fuzzing::stored_zip({{"xl/workbook.bin", parts[0]},
                                                         {"xl/_rels/workbook.bin.rels", kRels},
                                                         {"xl/worksheets/sheet1.bin", parts[1]},
                                                         {"xl/sharedStrings.bin", parts[2]},
                                                         {"xl/styles.bin", parts[3]}});
  // CommandError is the one accepted refusal. Another exception type leaves the function and ends
  // the run as a finding.
  try {
    auto workbook = quillmar::spreadsheets::open_xlsb_package(quillmar::workbook_package::ZipPackage::open_memory(zip));
    quillmar::fuzzing::read_every_sheet(*workbook);
  } catch (const quillmar::framework::CommandError&) {
  }
  return 0;
}
