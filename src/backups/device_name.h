#pragma once
// The computer's display name, from the platform layer.
#include <string>

namespace quillmar::backups {

// The computer's name as the system reports it, trimmed; "This computer" when
// the system gives none.
std::string device_name();

}  // namespace quillmar::backups
