#pragma once
#include <string>
#include <string_view>

namespace quillmar::diag {

// An interface line as the log keeps it: "ui: " and its first 600 characters
// (whole UTF-8 characters, never a cut one).
std::string ui_log_line(std::string_view message);

}  // namespace quillmar::diag
