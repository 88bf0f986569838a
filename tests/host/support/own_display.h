#pragma once
// An X server of the test's own (Xvfb), so no test ever reaches the
// developer's display, its windows or its clipboard, whatever DISPLAY says.
#include <sys/types.h>

#include <string>

namespace quillmar::testing {

class OwnDisplay {
 public:
  // Starts the server and waits until it accepts clients; throws when it does
  // not. Without `synthetic_keys` it lacks the XTEST extension, a display
  // where synthetic keystrokes are impossible.
  explicit OwnDisplay(bool synthetic_keys = true);
  ~OwnDisplay();
  OwnDisplay(const OwnDisplay&) = delete;
  OwnDisplay& operator=(const OwnDisplay&) = delete;

  // Its name for DISPLAY, such as ":5".
  const std::string& display() const { return display_; }

 private:
  pid_t pid_ = -1;
  int announcements_ = -1;
  std::string display_;
};

// Makes DISPLAY name a server of the test process's own for the whole run
// (and clears WAYLAND_DISPLAY), before any test starts; register it with
// ::testing::AddGlobalTestEnvironment in a suite that needs X.
void use_own_display_for_every_test();

}  // namespace quillmar::testing
