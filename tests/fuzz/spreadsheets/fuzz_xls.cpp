// The xls reader over arbitrary bytes: the compound file and BIFF8 records.
#include <cstdint>
#include <string>

#include "fuzz_support.h"
#include "spreadsheets/readers/xls_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    auto workbook = quillmar::spreadsheets::open_xls_bytes(std::string(reinterpret_cast<const char*>(data), size));
    quillmar::fuzzing::read_every_sheet(*workbook);
  } catch (const quillmar::framework::CommandError&) {
  }
  return 0;
}
