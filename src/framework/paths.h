#pragma once
// The application's own folders, named after its identifier under the XDG base
// folders ($XDG_CONFIG_HOME, $XDG_DATA_HOME, defaulting to ~/.config and
// ~/.local/share).
#include <filesystem>
#include <string_view>

namespace quillmar::framework {

struct AppPaths {
  std::filesystem::path config_dir;  // catalogue, backups.json, updates.json, usage.json
  std::filesystem::path data_dir;    // waveform cache "peaks"
  std::filesystem::path log_dir;     // quillmar.log
};

// Reads the environment; creates nothing.
AppPaths app_paths_for(std::string_view identifier);

// $XDG_DATA_HOME, or ~/.local/share when it is unset or not absolute.
std::filesystem::path xdg_data_home();

}  // namespace quillmar::framework
