#pragma once
// The present moment as people read it, in the computer's own time zone.
#include <string>

namespace quillmar::framework {

// Now, in local time, written by strftime's `format` (at most 63 bytes).
std::string local_now(const char* format);

}  // namespace quillmar::framework
