#include "framework/media_scope.h"

#include <system_error>

namespace quillmar::framework {
namespace {

// The path with "..", "." and symbolic links resolved as far as it exists;
// nothing when it is relative or cannot be resolved (a link loop, a folder
// on the way that cannot be searched): such a path is never allowed.
std::optional<std::string> resolved(const std::filesystem::path& path) {
  if (!path.is_absolute()) return std::nullopt;
  std::error_code error;
  auto canonical = std::filesystem::weakly_canonical(path, error);
  if (error) return std::nullopt;
  auto text = canonical.string();
  while (text.size() > 1 && text.back() == '/') text.pop_back();
  return text;
}

}  // namespace

bool MediaScope::allow_file(const std::filesystem::path& path) {
  const auto file = resolved(path);
  if (!file) return false;
  std::lock_guard lock(mutex_);
  files_.insert(*file);
  return true;
}

bool MediaScope::allow_directory(const std::filesystem::path& path) {
  const auto folder = resolved(path);
  if (!folder) return false;
  std::lock_guard lock(mutex_);
  folders_.insert(*folder);
  return true;
}

bool MediaScope::permits(const std::filesystem::path& path) const { return permitted(path).has_value(); }

std::optional<std::filesystem::path> MediaScope::permitted(const std::filesystem::path& path) const {
  const auto target = resolved(path);
  if (!target) return std::nullopt;
  std::lock_guard lock(mutex_);
  if (!covers(*target)) return std::nullopt;
  return *target;
}

bool MediaScope::holds(const std::filesystem::path& real_path) const {
  std::string text = real_path.string();
  if (text.empty() || text.front() != '/') return false;
  while (text.size() > 1 && text.back() == '/') text.pop_back();
  std::lock_guard lock(mutex_);
  return covers(text);
}

bool MediaScope::covers(const std::string& target) const {
  if (files_.count(target)) return true;
  // Each folder above the target, nearest first, up to "/".
  for (auto slash = target.rfind('/'); slash != std::string::npos; slash = target.rfind('/', slash - 1)) {
    if (folders_.count(slash == 0 ? "/" : target.substr(0, slash))) return true;
    if (slash == 0) break;
  }
  return false;
}

}  // namespace quillmar::framework
