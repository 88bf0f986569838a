#pragma once
#include "framework/app.h"

namespace quillmar::backups {

// Creates the backups folder when missing and opens it in the file manager.
// Throws CommandError: "Backups folder: {}" or the opener's error text.
void reveal_backups(const framework::App& app);

}  // namespace quillmar::backups
