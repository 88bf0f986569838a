#pragma once
// Long synchronous commands run their work on a thread of their own while the
// calling (main) thread keeps the GLib main context turning, so the events
// they send reach the pages while the work goes on and the command still
// answers once, at the end.
#include <functional>

#include "framework/json.h"

namespace quillmar::spreadsheets {

using PostEvent = std::function<void(framework::Json payload)>;

// Runs `work` on a new thread. Each payload it posts is handed to `deliver`
// on the calling thread, in order; between them the default main context is
// iterated when the caller can own it (else the caller just waits). Returns
// when `work` has ended and every payload was delivered; rethrows what `work`
// threw. `deliver` must not throw.
void run_pumping_main_context(const std::function<void(const PostEvent& post)>& work,
                              const std::function<void(const framework::Json& payload)>& deliver);

}  // namespace quillmar::spreadsheets
