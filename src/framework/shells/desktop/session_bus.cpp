#include "framework/shells/desktop/session_bus.h"

#include <sys/stat.h>

#include <cstdlib>
#include <string>

namespace quillmar::framework::desktop {
namespace {

bool is_set(const char* name) {
  const char* value = std::getenv(name);
  return value && *value;
}

// The socket a systemd user session (or dbus-broker) keeps the bus on.
bool runtime_bus_exists() {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (!runtime || !*runtime) return false;
  struct stat info {};
  return stat((std::string(runtime) + "/bus").c_str(), &info) == 0 && S_ISSOCK(info.st_mode);
}

}  // namespace

void skip_session_bus_autolaunch() {
  if (is_set("DBUS_SESSION_BUS_ADDRESS") || runtime_bus_exists()) return;
  setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
}

}  // namespace quillmar::framework::desktop
