#include "framework/test_dialog.h"

#include <cstdlib>
#include <fstream>

#include "framework/log.h"

namespace quillmar::framework {

std::optional<Json> test_dialog_answer(const std::string& kind, bool allowed) {
  if (kind != "open" && kind != "save") return std::nullopt;
  const char* file = std::getenv("QUILLMAR_TEST_DIALOG_FILE");
  const char* path = std::getenv("QUILLMAR_TEST_DIALOG_PATH");
  const bool set = (file && *file) || (path && *path);
  if (!set) return std::nullopt;
  if (!allowed) {
    log::warn(log::kRoot, "QUILLMAR_TEST_DIALOG_PATH and QUILLMAR_TEST_DIALOG_FILE ignored: dialogs answer them only under --automation");
    return std::nullopt;
  }
  if (file && *file) {
    // Read at each dialog, so a suite can answer one dialog after another; an empty file is a cancel.
    std::ifstream in(file);
    std::string picked;
    if (in && std::getline(in, picked) && !picked.empty()) return Json(picked);
    return Json(nullptr);
  }
  return Json(path);
}

}  // namespace quillmar::framework
