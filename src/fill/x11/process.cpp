// Processes as Linux shows them in /proc.
#include <unistd.h>

#include <fstream>
#include <string>

#include "fill/platform.h"

namespace quillmar::fill::platform {
namespace {

std::string proc_file(std::int32_t pid, const char* name) {
  return "/proc/" + std::to_string(pid) + "/" + name;
}

}  // namespace

bool process_running(std::int32_t pid) {
  if (pid <= 0) return false;
  // "pid (comm) S ...": the state follows the last ')' since comm may hold one.
  std::ifstream stat(proc_file(pid, "stat"));
  std::string line;
  if (!std::getline(stat, line)) return false;
  auto close = line.rfind(')');
  if (close == std::string::npos || close + 2 >= line.size()) return false;
  char state = line[close + 2];
  return state != 'Z' && state != 'X';
}

std::optional<std::string> process_name(std::int32_t pid) {
  if (pid <= 0) return std::nullopt;
  std::ifstream comm(proc_file(pid, "comm"));
  std::string name;
  if (!std::getline(comm, name) || name.empty()) return std::nullopt;
  return name;
}

std::int32_t own_pid() { return static_cast<std::int32_t>(getpid()); }

}  // namespace quillmar::fill::platform
