/*
 * Works out which folder the program runs from, whether that folder counts as installed, and what
 * version a copy holds. bundle_of finds the folder by its version file, and place_of compares it
 * with the folders install_folders gives; installed_bundle_of joins the two. Nothing is cached, so
 * each call sees the disk and environment as they are, and nothing is written.
 */
#include "install_place/bundle.h"

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "framework/utf8.h"

namespace quillmar::install_place {

namespace fs = std::filesystem;

namespace {

// The file's first bytes are all a version needs.
constexpr std::size_t kMaxVersionFile = 4096;

// Comparing components and not characters keeps "/opt/quillmar2" from counting as inside
// "/opt/quillmar".
bool starts_with_components(const fs::path& path, const fs::path& prefix) {
  auto a = path.begin();
  for (auto b = prefix.begin(); b != prefix.end(); ++b, ++a) {
    if (b->empty()) continue;  // a trailing separator
    if (a == path.end() || *a != *b) return false;
  }
  return true;
}

}  // namespace

std::vector<std::string> bundle_files() {
  std::vector<std::string> files = {kProgramName, kVersionFile, kIconFile, kEntryTemplate, "LICENSES.txt"};
  for (int size : kIconSizes) files.push_back("quillmar-" + std::to_string(size) + ".png");
  return files;
}

InstallFolders install_folders() {
  const char* home = std::getenv("HOME");
  const fs::path home_folder = home && *home ? fs::path(home) : fs::path("/");
  const char* opt = std::getenv("QUILLMAR_TEST_OPT_FOLDER");
  // The override is taken only when it is an absolute path; otherwise "/opt" stands. An empty HOME
  // counts as not set.
  return {opt && *opt == '/' ? fs::path(opt) : fs::path("/opt"), home_folder / ".local" / "opt"};
}

std::optional<fs::path> bundle_of(const fs::path& program) {
  if (program.empty()) return std::nullopt;
  const fs::path folder = program.parent_path();
  std::error_code ignored;
  if (!fs::is_regular_file(folder / kVersionFile, ignored)) return std::nullopt;
  return folder;
}

Place place_of(const fs::path& bundle, const InstallFolders& folders) {
  // Removes "." and ".." by text alone. Links are not resolved, so a bundle reached through a link
  // elsewhere is judged by the link's path.
  const fs::path normal = bundle.lexically_normal();
  for (const auto& folder : {folders.system, folders.user}) {
    if (starts_with_components(normal, (folder / kBundleName).lexically_normal())) return Place::Applications;
  }
  return Place::Elsewhere;
}

std::optional<fs::path> installed_bundle_of(const fs::path& program, const InstallFolders& folders) {
  auto bundle = bundle_of(program);
  if (bundle && place_of(*bundle, folders) != Place::Applications) bundle.reset();
  return bundle;
}

std::string place_text(Place place) { return place == Place::Applications ? "applications" : "elsewhere"; }

std::string place_log_text(Place place) { return place == Place::Applications ? "Applications" : "Elsewhere"; }

std::optional<fs::path> installed_copy(const InstallFolders& folders) {
  std::error_code ignored;
  // The system folder is looked at first and so wins when both hold a copy.
  for (const auto& folder : {folders.system, folders.user}) {
    if (fs::exists(folder / kBundleName, ignored)) return folder / kBundleName;
  }
  return std::nullopt;
}

std::optional<std::string> bundle_version(const fs::path& bundle) {
  std::ifstream file(bundle / kVersionFile, std::ios::binary);
  if (!file) return std::nullopt;
  std::string text(kMaxVersionFile, '\0');
  file.read(text.data(), static_cast<std::streamsize>(text.size()));
  // A file shorter than the buffer sets the fail and end flags, which is the normal case here;
  // only bad() means a real read error.
  if (file.bad()) return std::nullopt;
  text.resize(static_cast<std::size_t>(file.gcount()));
  text = framework::utf8::lossy(text);
  const auto first = text.find_first_not_of(" \t\r\n");
  // An empty or blank file gives an empty text, which callers can tell from none.
  if (first == std::string::npos) return std::string();
  // For two spaces, "1.2.0" and a newline, first is 2 and the last kept index 6, so 5 characters
  // remain.
  return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

}  // namespace quillmar::install_place
