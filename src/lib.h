#pragma once

namespace quillmar {

// The process entry: builds the application and runs it until it exits.
// Answers the process's exit status.
int run(int argc, char** argv);

}  // namespace quillmar
