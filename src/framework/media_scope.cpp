#include "framework/media_scope.h"

#include <system_error>

namespace quillmar::framework {
namespace {

// The path with "..", "." and symbolic links resolved as far as it exists.
std::string resolved(const std::filesystem::path& path) {
  std::error_code error;
  auto canonical = std::filesystem::weakly_canonical(path, error);
  return (error ? path.lexically_normal() : canonical).string();
}

bool inside(const std::string& path, const std::string& folder) {
  if (folder == "/") return !path.empty() && path[0] == '/';
  return path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 && path[folder.size()] == '/';
}

}  // namespace

bool MediaScope::allow_file(const std::filesystem::path& path) {
  std::lock_guard lock(mutex_);
  return files_.insert(resolved(path)).second;
}

bool MediaScope::allow_directory(const std::filesystem::path& path) {
  std::lock_guard lock(mutex_);
  auto folder = resolved(path);
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  return folders_.insert(folder).second;
}

bool MediaScope::permits(const std::filesystem::path& path) const {
  if (!path.is_absolute()) return false;
  const auto target = resolved(path);
  std::lock_guard lock(mutex_);
  if (files_.count(target)) return true;
  for (const auto& folder : folders_) {
    if (inside(target, folder)) return true;
  }
  return false;
}

}  // namespace quillmar::framework
