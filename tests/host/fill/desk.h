#pragma once
// The desktop around the fill tests. Xvfb runs no window manager, so this
// plays the part of one: it answers activation requests by focusing the
// window and naming it in the root's active-window property, as an EWMH
// window manager does, and keeps the window states that windows ask for
// (kept above others…) in their state property. It also makes windows of the
// test's own process.
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace quillmar::fill::testing {

using WindowId = std::uint32_t;

class Desk {
 public:
  Desk();
  ~Desk();
  Desk(const Desk&) = delete;
  Desk& operator=(const Desk&) = delete;

  // What a click into the window does: focus and the active-window property.
  void make_active(WindowId window);
  // The window the active-window property names; 0 when none.
  WindowId active_window();
  // While set, activation requests are ignored, like a window manager that
  // refuses to switch.
  void refuse_activation(bool refuse) { refusing_ = refuse; }
  // A shown window of this process, with our process id and the given role.
  WindowId own_window(const std::string& role);

 private:
  void manage();

  struct Connection;
  std::unique_ptr<Connection> requests_;  // used by the test's thread
  std::unique_ptr<Connection> manager_;   // used by the manager's thread
  std::vector<WindowId> own_windows_;
  std::atomic<bool> refusing_{false};
  std::atomic<bool> stopping_{false};
  std::thread thread_;
};

}  // namespace quillmar::fill::testing
