/*
 * Builds the application's folder paths from the environment, read afresh at each call.
 */
#include "framework/paths.h"

#include <cstdlib>
#include <string>

namespace quillmar::framework {
namespace {

std::filesystem::path home() {
  // An empty HOME counts as unset.
  const char* value = std::getenv("HOME");
  return value && *value ? std::filesystem::path(value) : std::filesystem::path("/tmp");
}

// An XDG variable counts only when it holds an absolute path.
std::filesystem::path xdg(const char* variable, const char* fallback_under_home) {
  const char* value = std::getenv(variable);
  if (value && *value == '/') return value;
  return home() / fallback_under_home;
}

}  // namespace

std::filesystem::path xdg_data_home() { return xdg("XDG_DATA_HOME", ".local/share"); }

AppPaths app_paths_for(std::string_view identifier) {
  const std::string id(identifier);
  AppPaths paths;
  // With HOME "/home/u", no XDG variable and id "app" this is "/home/u/.config/app". The id must
  // be relative: joining an absolute path would discard the base folder.
  paths.config_dir = xdg("XDG_CONFIG_HOME", ".config") / id;
  paths.data_dir = xdg_data_home() / id;
  paths.log_dir = paths.data_dir / "logs";
  return paths;
}

}  // namespace quillmar::framework
