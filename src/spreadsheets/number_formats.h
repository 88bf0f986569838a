#pragma once
// Whether a cell's number format shows a date or time, or an elapsed time.
#include <cstdint>
#include <string_view>

namespace quillmar::spreadsheets {

enum class NumberFormatKind { Plain, DateTime, Elapsed };

// The kind of one of the formats every workbook has without storing it.
NumberFormatKind builtin_format_kind(std::uint32_t id);

// The kind of a format code such as "yyyy-mm-dd", "[h]:mm:ss" or "0.00":
// elapsed when it holds [h], [m] or [s]; a date or time when it holds d, m, y,
// h or s outside quotes, escapes and brackets.
NumberFormatKind format_code_kind(std::string_view code);

}  // namespace quillmar::spreadsheets
