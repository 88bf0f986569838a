#pragma once
// The two ways pages reach the runtime. Each runs the main loop until the
// application exits and returns the process's exit status.
#include <functional>

#include "framework/runtime.h"

namespace quillmar::framework {

// Called once on the main thread after the main window exists and before the
// first request is served.
using SetupHook = std::function<void(Runtime&)>;

// GTK windows with WebKitGTK web views; pages load from the quillmar: scheme.
// With `allow_automation` (the program's "--automation", given by WebKit's
// WebDriver in tests) a WebDriver session may drive the windows; without it
// every automation session is refused.
int run_desktop_shell(Runtime& runtime, const SetupHook& setup, bool allow_automation);

// The pages on http://127.0.0.1:PORT (0: a free port), printed as one line
// "quillmar serving at http://127.0.0.1:PORT/?token=TOKEN".
int run_browser_shell(Runtime& runtime, unsigned port, const SetupHook& setup);

}  // namespace quillmar::framework
