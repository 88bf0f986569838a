#pragma once
// The answer suites give the open and save dialogs, so that no native dialog
// waits for a person: the first line of the file QUILLMAR_TEST_DIALOG_FILE,
// read at each dialog, else the path in QUILLMAR_TEST_DIALOG_PATH.
#include <optional>
#include <string>

#include "framework/json.h"

namespace quillmar::framework {

// The test answer (null for an empty file: a cancel) for an "open" or "save"
// dialog when one is set and `allowed`; nothing otherwise, and the real dialog runs. A path set
// where it is not allowed is logged as ignored.
std::optional<Json> test_dialog_answer(const std::string& kind, bool allowed);

}  // namespace quillmar::framework
