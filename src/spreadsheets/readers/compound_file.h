#pragma once
// The compound file format that holds an xls workbook: a small FAT file
// system of sectors inside one file.
#include <optional>
#include <string>
#include <string_view>

namespace quillmar::spreadsheets {

// The bytes of the stream called `name` (ASCII case ignored) in the compound
// file `file`, or nothing when there is no such stream. Throws CommandError when
// the file is not a compound file or its sector chains are damaged (out of
// range, looping, shorter than the stream claims).
std::optional<std::string> read_compound_stream(std::string_view file, std::string_view name);

}  // namespace quillmar::spreadsheets
