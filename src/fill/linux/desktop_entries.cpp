/*
 * Finds an application's display name by scanning desktop entry files and remembers the answer for
 * the process. desktop_entry_name checks a map guarded by a mutex; on a miss, look_up walks the
 * folders from application_folders and parses each candidate with read_entry. A declared window
 * class outranks a matching file name, so the scan goes on after a file name match. Misses are
 * remembered like hits.
 */
#include "fill/linux/desktop_entries.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <mutex>
#include <string_view>
#include <system_error>
#include <vector>

#include "framework/regular_file.h"
#include "framework/utf8.h"

namespace quillmar::fill::linux_desktop {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t kMaxEntryBytes = 64 * 1024;

std::string environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

// The "applications" folders, most personal first, as the XDG rules name them.
std::vector<fs::path> application_folders(const std::string& data_home, const std::string& data_dirs) {
  // A relative data_home counts as unset and falls back to HOME; with neither usable, just the
  // system folders are searched.
  std::vector<fs::path> folders;
  if (!data_home.empty() && data_home.front() == '/') {
    folders.push_back(fs::path(data_home) / "applications");
  } else if (const std::string home = environment("HOME"); !home.empty()) {
    folders.push_back(fs::path(home) / ".local/share/applications");
  }
  const std::string dirs = data_dirs.empty() ? "/usr/local/share:/usr/share" : data_dirs;
  std::size_t start = 0;
  // For "/a:/b" the turns give start 0, end 2, then start 3, end 5, and start 6 ends the loop.
  // Empty and relative parts are skipped.
  while (start <= dirs.size()) {
    const std::size_t end = std::min(dirs.find(':', start), dirs.size());
    const std::string dir = dirs.substr(start, end - start);
    if (!dir.empty() && dir.front() == '/') folders.push_back(fs::path(dir) / "applications");
    start = end + 1;
  }
  return folders;
}

struct Entry {
  std::string name;
  std::string wm_class;
  bool hidden = false;
};

// The [Desktop Entry] group's keys this lookup reads; nothing for a file that
// cannot be read as a small regular file.
std::optional<Entry> read_entry(const fs::path& path) {
  std::string text;
  try {
    framework::RegularFile file(path);
    // Checked before the resize, so the file's size cannot demand a large allocation.
    if (file.size() > kMaxEntryBytes) return std::nullopt;
    text.resize(static_cast<std::size_t>(file.size()));
    std::size_t got = 0;
    while (got < text.size()) {
      const ssize_t n = ::read(file.fd(), text.data() + got, text.size() - got);
      if (n <= 0) break;
      got += static_cast<std::size_t>(n);
    }
    // Keeps only the bytes that arrived, in case the file shrank or a read failed part way.
    text.resize(got);
  } catch (const framework::CommandError&) {
    return std::nullopt;
  }
  Entry entry;
  bool in_group = false;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string_view line(text.data() + start, end - start);
    start = end + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (!line.empty() && line.front() == '[') {
      // Any other group header ends the group, so the Name of a "[Desktop Action ...]" group
      // cannot replace the application's.
      in_group = line == "[Desktop Entry]";
      continue;
    }
    if (!in_group) continue;
    const auto equals = line.find('=');
    if (equals == std::string_view::npos) continue;
    std::string_view key = line.substr(0, equals), value = line.substr(equals + 1);
    while (!key.empty() && key.back() == ' ') key.remove_suffix(1);
    while (!value.empty() && value.front() == ' ') value.remove_prefix(1);
    // The whole key is compared, so a translated "Name[de]" is ignored. A repeated key overwrites
    // the earlier value.
    if (key == "Name") entry.name = value;
    if (key == "StartupWMClass") entry.wm_class = value;
    if (key == "Hidden") entry.hidden = value == "true";
  }
  if (entry.hidden || entry.name.empty() || !framework::utf8::is_valid(entry.name)) return std::nullopt;
  return entry;
}

std::optional<std::string> look_up(const std::vector<fs::path>& folders, const std::string& instance,
                                   const std::string& wm_class) {
  const std::string lower_instance = framework::utf8::ascii_lower(instance);
  const std::string lower_class = framework::utf8::ascii_lower(wm_class);
  std::optional<std::string> by_file_name;
  for (const auto& folder : folders) {
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
      const fs::path& path = it->path();
      if (path.extension() != ".desktop") continue;
      const std::string stem = path.stem().string();
      const bool named_so = !stem.empty() && (stem == lower_class || stem == lower_instance);
      const auto entry = read_entry(path);
      if (!entry) continue;
      const std::string declared = framework::utf8::ascii_lower(entry->wm_class);
      // An entry without StartupWMClass must not match a window whose instance or class is empty,
      // hence the check for empty. A match here returns at once, even when an earlier folder
      // already supplied by_file_name.
      if (!declared.empty() && (declared == lower_class || declared == lower_instance)) return entry->name;
      if (named_so && !by_file_name) by_file_name = entry->name;
    }
  }
  return by_file_name;
}

}  // namespace

std::optional<std::string> desktop_entry_name(const std::string& instance, const std::string& wm_class) {
  if (instance.empty() && wm_class.empty()) return std::nullopt;
  const std::string data_home = environment("XDG_DATA_HOME"), data_dirs = environment("XDG_DATA_DIRS");
  // The zero bytes keep the pairs "a", "bc" and "ab", "c" from sharing a key.
  const std::string key = instance + '\0' + wm_class + '\0' + data_home + '\0' + data_dirs;
  static std::mutex mutex;
  static std::map<std::string, std::optional<std::string>> known;
  {
    std::lock_guard lock(mutex);
    if (auto found = known.find(key); found != known.end()) return found->second;
  }
  // The folders are read without the lock, so a slow disk does not hold up lookups of known names.
  // Two threads may scan for the same key at once; emplace then keeps the first result.
  auto name = look_up(application_folders(data_home, data_dirs), instance, wm_class);
  std::lock_guard lock(mutex);
  known.emplace(key, name);
  return name;
}

}  // namespace quillmar::fill::linux_desktop
