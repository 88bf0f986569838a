/*
 * Holds the first launch failure in one process-wide slot, which both functions touch only under
 * the same lock.
 */
#include "backups/launch_error.h"

#include <mutex>

namespace quillmar::backups {
namespace {

std::mutex& error_lock() {
  static std::mutex lock;
  return lock;
}

std::optional<std::string>& kept_error() {
  static std::optional<std::string> error;
  return error;
}

}  // namespace

void remember_launch_error(std::string text) {
  std::lock_guard guard(error_lock());
  // A later failure never replaces the first.
  if (!kept_error()) kept_error() = std::move(text);
}

std::optional<std::string> launch_error() {
  std::lock_guard guard(error_lock());
  return kept_error();
}

}  // namespace quillmar::backups
