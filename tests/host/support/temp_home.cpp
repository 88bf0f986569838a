/*
 * Points HOME and the XDG folders at a fresh temporary directory while a TempHome lives, then puts
 * the environment back and deletes the directory; write_file and read_file move whole files as
 * bytes.
 */
#include "support/temp_home.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace quillmar::testing {
namespace {

std::string env(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

void restore(const char* name, const std::string& value) {
  // env gives an empty string for an unset variable, so an empty value here means removal.
  if (value.empty()) {
    unsetenv(name);
  } else {
    setenv(name, value.c_str(), 1);
  }
}

}  // namespace

TempHome::TempHome()
    : saved_home_(env("HOME")), saved_config_(env("XDG_CONFIG_HOME")), saved_data_(env("XDG_DATA_HOME")) {
  std::string pattern = (std::filesystem::temp_directory_path() / "quillmar-test-XXXXXX").string();
  // mkdtemp replaces the X's in place, so it needs a writable string. The environment changes only
  // after it succeeds.
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  root_ = pattern;
  setenv("HOME", root_.c_str(), 1);
  setenv("XDG_CONFIG_HOME", (root_ / ".config").c_str(), 1);
  setenv("XDG_DATA_HOME", (root_ / ".local/share").c_str(), 1);
}

TempHome::~TempHome() {
  restore("HOME", saved_home_);
  restore("XDG_CONFIG_HOME", saved_config_);
  restore("XDG_DATA_HOME", saved_data_);
  // A destructor must not throw, so errors are dropped. Owner access comes back first, since
  // removal would fail if a test had taken it away.
  std::error_code ignored;
  std::filesystem::permissions(root_, std::filesystem::perms::owner_all, ignored);
  std::filesystem::remove_all(root_, ignored);
}

framework::AppPaths TempHome::paths() const {
  auto paths = framework::app_paths_for("app.quillmar.desktop");
  std::filesystem::create_directories(paths.config_dir);
  std::filesystem::create_directories(paths.data_dir);
  std::filesystem::create_directories(paths.log_dir);
  return paths;
}

void write_file(const std::filesystem::path& path, const std::string& contents) {
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary);
  out << contents;
}

std::string read_file(const std::filesystem::path& path) {
  // A file that cannot be opened reads as an empty string.
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace quillmar::testing
