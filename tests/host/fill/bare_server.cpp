/*
 * Runs an Xvfb process for as long as the object lives. The constructor hands the server the write
 * end of a pipe and waits up to ten seconds for the display number to come back through it. The
 * destructor ends the process and reaps it.
 */
#include "bare_server.h"

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>

extern char** environ;

namespace quillmar::fill::testing {

ServerWithoutKeys::ServerWithoutKeys() {
  int ready[2];
  if (pipe(ready) != 0) throw std::runtime_error("pipe failed");
  // Xvfb writes its display number to this descriptor once it accepts clients.
  std::string fd = std::to_string(ready[1]);
  char program[] = "Xvfb";
  char display_fd[] = "-displayfd";
  char no_test_extensions[] = "-tst";
  char no_tcp[] = "-nolisten";
  char tcp[] = "tcp";
  char* argv[] = {program, display_fd, fd.data(), no_test_extensions, no_tcp, tcp, nullptr};
  int spawned = posix_spawnp(&pid_, program, nullptr, nullptr, argv, environ);
  // With this copy closed, a server that dies early ends the pipe, and the read returns 0 without
  // the full wait.
  close(ready[1]);
  if (spawned != 0) {
    close(ready[0]);
    throw std::runtime_error("cannot start Xvfb");
  }
  pollfd answer{ready[0], POLLIN, 0};
  char number[16] = {};
  ssize_t got = poll(&answer, 1, 10000) == 1 ? read(ready[0], number, sizeof number - 1) : -1;
  close(ready[0]);
  if (got <= 0) throw std::runtime_error("Xvfb did not come up");
  display_ = ":" + std::to_string(std::stoi(number));
}

ServerWithoutKeys::~ServerWithoutKeys() {
  if (pid_ <= 0) return;
  kill(pid_, SIGTERM);
  waitpid(pid_, nullptr, 0);
}

}  // namespace quillmar::fill::testing
