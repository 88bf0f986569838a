#include "track_files/test_mounts.h"

#include <cstdlib>

#include "framework/log.h"

namespace quillmar::track_files {
namespace {

std::optional<std::filesystem::path>& folder() {
  static std::optional<std::filesystem::path> value;
  return value;
}

}  // namespace

void honour_test_mounts(bool allowed) {
  // A repeated call starts from nothing, so no earlier folder survives a variable that is now
  // unset, empty or not allowed.
  folder().reset();
  const char* set = std::getenv("QUILLMAR_TEST_MOUNTS");
  if (!set || !*set) return;
  if (!allowed) {
    framework::log::warn(framework::log::kRoot, "QUILLMAR_TEST_MOUNTS ignored: the desktop shell reads it only under --automation");
    return;
  }
  framework::log::info(framework::log::kRoot, std::string("mount facts read from ") + set);
  folder() = std::filesystem::path(set);
}

const std::optional<std::filesystem::path>& test_mounts() { return folder(); }

}  // namespace quillmar::track_files
