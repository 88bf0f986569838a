#include "backups/device_name.h"

#include <limits.h>
#include <unistd.h>

#include <cctype>
#include <string_view>

namespace quillmar::backups {
namespace {

std::string trimmed(std::string_view text) {
  const auto is_space = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
  while (!text.empty() && is_space(text.front())) text.remove_prefix(1);
  while (!text.empty() && is_space(text.back())) text.remove_suffix(1);
  return std::string(text);
}

}  // namespace

// Linux has no separate display name for the computer: its host name is it.
std::string device_name() {
  char name[HOST_NAME_MAX + 1] = {};
  if (::gethostname(name, sizeof name - 1) == 0) {
    auto host = trimmed(name);
    if (!host.empty()) return host;
  }
  return "This computer";
}

}  // namespace quillmar::backups
