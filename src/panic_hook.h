#pragma once

namespace quillmar {

// Logs "panic: {info}" at error level for an uncaught exception or a fatal
// signal anywhere in the process, then hands over to the handler that was
// installed before (which prints to standard error and ends the process).
void install_panic_hook();

}  // namespace quillmar
