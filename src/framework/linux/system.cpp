/*
 * Asks the operating system about the machine: uname gives the processor architecture, an
 * os-release style file the distribution's name, and statvfs the free space of a file system. The
 * functions share no state; a failed lookup gives a fallback text or an empty optional.
 */
#include "framework/system.h"

#include <sys/statvfs.h>
#include <sys/utsname.h>

#include <fstream>

namespace quillmar::framework {
namespace {

// The value of a shell-style assignment: quotes removed, backslash escapes
// inside double quotes resolved.
std::string unquoted(std::string value) {
  while (!value.empty() && (value.back() == '\r' || value.back() == ' ' || value.back() == '\t')) value.pop_back();
  if (value.size() < 2 || (value.front() != '"' && value.front() != '\'') || value.back() != value.front()) {
    return value;
  }
  const char quote = value.front();
  std::string out;
  for (std::size_t i = 1; i + 1 < value.size(); ++i) {
    // The bound keeps the closing quote from being taken as an escaped character: "a\"b" gives
    // a"b, while a backslash right before the closing quote stays in the text.
    if (quote == '"' && value[i] == '\\' && i + 2 < value.size()) ++i;
    out += value[i];
  }
  return out;
}

}  // namespace

std::string machine_architecture() {
  struct utsname names {};
  if (::uname(&names) != 0) return "unknown";
  return names.machine;
}

std::string system_line(const std::filesystem::path& os_release) {
  std::ifstream in(os_release);
  std::string line;
  while (std::getline(in, line)) {
    constexpr std::string_view kKey = "PRETTY_NAME=";
    if (!line.starts_with(kKey)) continue;
    const std::string name = unquoted(line.substr(kKey.size()));
    return name.empty() ? "Linux" : "Linux " + name;
  }
  return "Linux";
}

std::optional<std::uintmax_t> free_disk_bytes(const std::filesystem::path& path) {
  struct statvfs disk {};
  if (::statvfs(path.c_str(), &disk) != 0) return std::nullopt;
  // f_bavail counts the blocks open to unprivileged processes, in units of f_frsize. Widening
  // before the product keeps it from overflowing a narrower type.
  return static_cast<std::uintmax_t>(disk.f_bavail) * disk.f_frsize;
}

}  // namespace quillmar::framework
