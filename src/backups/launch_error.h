#pragma once
// The launch backup's failure, kept for data_info for the life of the process.
#include <optional>
#include <string>

namespace quillmar::backups {

// Keeps `text` unless a failure was already kept. Any thread.
void remember_launch_error(std::string text);
std::optional<std::string> launch_error();

}  // namespace quillmar::backups
