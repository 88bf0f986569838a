#pragma once
// The GLib main loop on the main thread.
#include <functional>
#include <optional>

namespace quillmar::framework {

// Runs `task` on the main thread at the loop's next turn. Any thread.
void post_to_main(std::function<void()> task);

// Runs the default main loop until quit_main_loop.
void run_main_loop();
void quit_main_loop();

}  // namespace quillmar::framework
