#pragma once
#include <string>

namespace quillmar::framework {

// The system's text for an errno value, as people read it in error answers:
// "No such file or directory". Any thread.
std::string system_text(int error);

}  // namespace quillmar::framework
