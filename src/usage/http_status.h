#pragma once
#include <string>

namespace quillmar::usage {

// A status as people read it: its three-digit code, a space and the standard
// reason phrase ("500 Internal Server Error"); the code alone when it has none.
std::string status_text(long code);

}  // namespace quillmar::usage
