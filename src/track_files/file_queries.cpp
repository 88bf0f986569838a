#include "track_files/file_queries.h"

#include <sys/stat.h>

#include "framework/command.h"
#include "framework/opener.h"
#include "track_files/names.h"
#include "track_files/platform.h"
#include "track_files/records.h"

namespace quillmar::track_files {
namespace {

std::optional<struct stat> metadata(const std::string& path) {
  struct stat meta {};
  if (::stat(path.c_str(), &meta) != 0) return std::nullopt;
  return meta;
}

bool placeholder_present(const std::string& path) {
  std::string_view trimmed = path;
  while (trimmed.size() > 1 && trimmed.back() == '/') trimmed.remove_suffix(1);
  const auto name = file_name_of(trimmed);
  if (name.empty() || name == "/" || name == "." || name == ".." || !valid_utf8(name)) return false;
  const auto folder = trimmed.substr(0, trimmed.size() - name.size());
  return metadata(std::string(folder) + "." + std::string(name) + ".icloud").has_value();
}

}  // namespace

std::vector<bool> paths_exist(const std::vector<std::string>& paths) {
  std::vector<bool> out;
  out.reserve(paths.size());
  for (const auto& path : paths) out.push_back(metadata(path).has_value());
  return out;
}

std::vector<bool> in_icloud(const std::vector<std::string>& paths) {
  std::vector<bool> out;
  out.reserve(paths.size());
  for (const auto& path : paths) {
    const auto meta = metadata(path);
    out.push_back(meta ? S_ISREG(meta->st_mode) && platform::is_dataless(*meta) : placeholder_present(path));
  }
  return out;
}

std::vector<std::optional<std::uint64_t>> paths_mtime(const std::vector<std::string>& paths) {
  std::vector<std::optional<std::uint64_t>> out;
  out.reserve(paths.size());
  for (const auto& path : paths) {
    const auto meta = metadata(path);
    if (meta && S_ISREG(meta->st_mode) && meta->st_mtim.tv_sec >= 0) {
      out.push_back(mtime_secs(*meta));
    } else {
      out.push_back(std::nullopt);
    }
  }
  return out;
}

std::optional<OpenAction> open_action(const std::string& path) {
  const auto meta = metadata(path);
  if (!meta) return std::nullopt;
  if (S_ISDIR(meta->st_mode)) return OpenAction::Open;
  const auto extension = extension_of(file_name_of(path));
  const bool launcher = extension && lower_case(*extension) == "desktop";
  return launcher || platform::is_program(path, *meta) ? OpenAction::Reveal : OpenAction::Open;
}

void open_path_sync(const std::string& path) {
  const auto action = open_action(path);
  if (!action) throw framework::CommandError("not found");
  if (*action == OpenAction::Open) {
    framework::opener::open_in_file_manager(path);
  } else {
    framework::opener::reveal(path);
  }
}

void reveal_path_sync(const std::string& path) {
  const auto meta = metadata(path);
  if (!meta) throw framework::CommandError("Folder not found");
  if (S_ISDIR(meta->st_mode)) {
    framework::opener::open_in_file_manager(path);
  } else {
    framework::opener::reveal(path);
  }
}

}  // namespace quillmar::track_files
