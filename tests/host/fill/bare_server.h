#pragma once
// An X server of the test's own (Xvfb) started without the XTEST extension:
// a display where synthetic keystrokes are impossible.
#include <sys/types.h>

#include <string>

namespace quillmar::fill::testing {

class ServerWithoutKeys {
 public:
  // Starts the server and waits until it accepts clients; throws when it does not.
  ServerWithoutKeys();
  ~ServerWithoutKeys();
  ServerWithoutKeys(const ServerWithoutKeys&) = delete;
  ServerWithoutKeys& operator=(const ServerWithoutKeys&) = delete;

  // Its name for DISPLAY, such as ":5".
  const std::string& display() const { return display_; }

 private:
  pid_t pid_ = -1;
  std::string display_;
};

}  // namespace quillmar::fill::testing
