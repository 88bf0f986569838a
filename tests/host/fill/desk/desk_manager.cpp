// The fill tests' stand-in window manager as a program of its own, for suites
// that drive the whole application under a bare Xvfb. Prints "ready" once it
// answers activation requests. Reads "activate ID" (what a click into that
// window does; answers "active ID") and "active" (answers "active ID" with
// the window the active-window property names, 0 for none). Quits at the end
// of its input.
#include <cstdio>
#include <iostream>
#include <string>

#include "../desk.h"

namespace {

void say(const std::string& line) {
  std::fwrite(line.data(), 1, line.size(), stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
}

}  // namespace

int main() {
  using quillmar::fill::testing::WindowId;
  quillmar::fill::testing::Desk desk;
  say("ready");
  std::string line;
  while (std::getline(std::cin, line)) {
    if (line.rfind("activate ", 0) == 0)
      desk.make_active(static_cast<WindowId>(std::stoul(line.substr(9), nullptr, 0)));
    else if (line != "active")
      continue;
    say("active " + std::to_string(desk.active_window()));
  }
  return 0;
}
