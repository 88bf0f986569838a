#pragma once
// A listening TCP socket on 127.0.0.1 at a free port, for the stand-in
// services of the suites.
#include <string>

namespace quillmar::testing {

struct LoopbackListener {
  int fd = -1;
  int port = 0;
};

// Throws std::runtime_error naming `what` when it cannot listen.
LoopbackListener listen_on_loopback(const std::string& what);

}  // namespace quillmar::testing
