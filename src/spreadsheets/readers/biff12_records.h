#pragma once
// The record stream of an xlsb part: a 1–2 byte type and a 1–4 byte size,
// each in 7-bit groups, then the record's bytes.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "workbook_package/zip_package.h"

namespace quillmar::spreadsheets {

// Streams the records of the part `stored` into `on_record`, which returns
// false to stop. Throws CommandError when a record claims more bytes than the
// part holds or more than any real record needs, CommandError when the part
// cannot be unpacked.
void read_biff12_part(const workbook_package::ZipPackage& package, const std::string& stored,
                      const std::function<bool(std::uint32_t type, std::string_view data)>& on_record);

// The same over bytes already in memory.
void read_biff12_bytes(std::string_view bytes, const std::string& part,
                       const std::function<bool(std::uint32_t type, std::string_view data)>& on_record);

}  // namespace quillmar::spreadsheets
