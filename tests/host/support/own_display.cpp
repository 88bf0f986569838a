#include "support/own_display.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>
#include <vector>

namespace quillmar::testing {
namespace {

class OwnDisplayEnvironment : public ::testing::Environment {
 public:
  // The server outlives every connection of the process: connections kept
  // in statics would see it go and end the process. It stops with the
  // process instead.
  void SetUp() override {
    static OwnDisplay* const server = new OwnDisplay();
    setenv("DISPLAY", server->display().c_str(), 1);
    unsetenv("WAYLAND_DISPLAY");
  }
};

}  // namespace

OwnDisplay::OwnDisplay(bool synthetic_keys) {
  int ready[2];
  if (pipe(ready) != 0) throw std::runtime_error("pipe failed");
  // Xvfb writes its display number to this descriptor once it accepts clients.
  std::string fd = std::to_string(ready[1]);
  std::vector<std::string> words = {"Xvfb", "-displayfd", fd, "-nolisten", "tcp", "-screen", "0", "1280x1024x24"};
  if (!synthetic_keys) words.push_back("-tst");
  std::vector<char*> argv;
  for (auto& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  pid_ = fork();
  if (pid_ == 0) {
    // The server goes when the test process does, however it ends.
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    close(ready[0]);
    execvp("Xvfb", argv.data());
    _exit(127);
  }
  close(ready[1]);
  if (pid_ < 0) {
    close(ready[0]);
    throw std::runtime_error("cannot start Xvfb");
  }
  pollfd answer{ready[0], POLLIN, 0};
  char number[16] = {};
  const ssize_t got = poll(&answer, 1, 10000) == 1 ? read(ready[0], number, sizeof number - 1) : -1;
  // Open while the server runs: it may write the rest of its line later, and
  // a closed pipe would end it.
  announcements_ = ready[0];
  if (got <= 0) {
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
    close(announcements_);
    throw std::runtime_error("Xvfb did not come up");
  }
  display_ = ":" + std::to_string(std::stoi(number));
}

OwnDisplay::~OwnDisplay() {
  if (pid_ > 0) {
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }
  close(announcements_);
}

void use_own_display_for_every_test() { ::testing::AddGlobalTestEnvironment(new OwnDisplayEnvironment); }

}  // namespace quillmar::testing
