/*
 * Builds the slug that marks copies with the computer they came from, joining a cleaned computer
 * name and a stored machine id with a dot. The id is made once and kept in the preferences, so
 * later calls give the same slug while the name stays the same.
 */
#include "backups/device.h"

#include <cctype>
#include <cstdio>
#include <random>

#include "backups/device_name.h"
#include "backups/prefs.h"
#include "framework/command.h"
#include "framework/utf8.h"

namespace quillmar::backups {
namespace {

constexpr std::size_t kNamePartLength = 12;

std::string random_machine_id() {
  std::random_device source;
  std::uniform_int_distribution<int> digits(0, 0xFFFF);
  // Four digits and the terminator. The range ends at 0xFFFF and smaller numbers are zero-padded,
  // so 10 becomes "000a" and passes is_machine_id.
  char id[5];
  std::snprintf(id, sizeof id, "%04x", digits(source));
  return id;
}

}  // namespace

std::string slug_name_part(std::string_view computer_name) {
  std::string part;
  for (char c : computer_name) {
    const bool ascii_alnum = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    if (!ascii_alnum) continue;
    part += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // Counts kept characters only: "Studio Mac 202 Pro" stops at "studiomac202".
    if (part.size() == kNamePartLength) break;
  }
  return part.empty() ? "linux" : part;
}

bool is_machine_id(std::string_view text) {
  if (text.size() != 4) return false;
  for (char c : text)
    if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
  return true;
}

std::string device_slug(const framework::App& app) {
  const auto name_part = slug_name_part(device_name());
  auto prefs = read_prefs(app);
  if (prefs.machine && is_machine_id(*prefs.machine)) return name_part + "." + framework::utf8::ascii_lower(*prefs.machine);
  prefs.machine = random_machine_id();
  try {
    write_prefs(app, prefs);
  } catch (const framework::CommandError&) {
    // An id that was not stored would differ on the next call, so it is left out.
    return name_part;
  }
  return name_part + "." + *prefs.machine;
}

}  // namespace quillmar::backups
