#pragma once
// The native dialogs behind plugin:dialog|open, save and message. Each runs
// modally over its window (null: no parent) and answers when it is closed.
#include <gtk/gtk.h>

#include "framework/json.h"

namespace quillmar::framework::desktop {

// "open" and "save" with the options {title, defaultPath, directory, multiple,
// filters: [{name, extensions}]}: the chosen path, a list of paths when
// `multiple`, or null when cancelled. "message" with {message, title, kind,
// okLabel, cancelLabel}: true for the OK button, false otherwise. Null for
// any other kind. With `automated` (the program's --automation), "open" and
// "save" answer QUILLMAR_TEST_DIALOG_PATH at once when it is set.
Json run_dialog(GtkWindow* parent, const std::string& kind, const Json& options, bool automated);

}  // namespace quillmar::framework::desktop
