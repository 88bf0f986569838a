#include "framework/test_dialog.h"

#include <cstdlib>

#include "framework/log.h"

namespace quillmar::framework {

std::optional<Json> test_dialog_answer(const std::string& kind, bool allowed) {
  if (kind != "open" && kind != "save") return std::nullopt;
  const char* path = std::getenv("QUILLMAR_TEST_DIALOG_PATH");
  if (!path || !*path) return std::nullopt;
  if (!allowed) {
    log::warn(log::kRoot, "QUILLMAR_TEST_DIALOG_PATH ignored: dialogs answer it only under --automation");
    return std::nullopt;
  }
  return Json(path);
}

}  // namespace quillmar::framework
