#pragma once
#include <string>

namespace quillmar::track_files {

// The system's text for an errno value, as people read it in error answers:
// "No such file or directory (os error 2)".
std::string io_error_text(int error);

}  // namespace quillmar::track_files
