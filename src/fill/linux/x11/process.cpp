// Processes as Linux shows them in /proc.
#include <unistd.h>

#include <fstream>
#include <string>

#include "fill/platform.h"

namespace quillmar::fill::platform {

std::optional<std::string> process_name(std::int32_t pid) {
  // The kernel ends comm with a newline, which getline drops. For a process that has gone the open
  // fails, so getline fails too and gives none.
  if (pid <= 0) return std::nullopt;
  std::ifstream comm("/proc/" + std::to_string(pid) + "/comm");
  std::string name;
  if (!std::getline(comm, name) || name.empty()) return std::nullopt;
  return name;
}

std::int32_t own_pid() { return static_cast<std::int32_t>(getpid()); }

}  // namespace quillmar::fill::platform
