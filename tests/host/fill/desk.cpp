#include "desk.h"

#include <poll.h>
#include <unistd.h>

#include <stdexcept>

#include "fill/linux/x11/display.h"

namespace quillmar::fill::testing {

struct Desk::Connection {
  Connection() : display(x11::open_display()) {
    if (!display) throw std::runtime_error("no X display");
    root = DefaultRootWindow(display);
    active_window = x11::atom(display, "_NET_ACTIVE_WINDOW");
  }
  ~Connection() { x11::close_display(display); }

  void activate(WindowId window) {
    XSetInputFocus(display, window, RevertToParent, CurrentTime);
    long value = static_cast<long>(window);
    XChangeProperty(display, root, active_window, XA_WINDOW, 32, PropModeReplace,
                    reinterpret_cast<unsigned char*>(&value), 1);
    XSync(display, False);
  }

  Display* display;
  Window root;
  Atom active_window;
};

Desk::Desk() : requests_(std::make_unique<Connection>()), manager_(std::make_unique<Connection>()) {
  XSelectInput(manager_->display, manager_->root, SubstructureNotifyMask);
  XSync(manager_->display, False);
  thread_ = std::thread([this] { manage(); });
}

Desk::~Desk() {
  stopping_ = true;
  thread_.join();
  XDeleteProperty(requests_->display, requests_->root, requests_->active_window);
  for (WindowId window : own_windows_) XDestroyWindow(requests_->display, window);
  XSync(requests_->display, False);
}

void Desk::manage() {
  Display* display = manager_->display;
  pollfd connection{ConnectionNumber(display), POLLIN, 0};
  while (!stopping_) {
    while (XPending(display)) {
      XEvent event;
      XNextEvent(display, &event);
      if (event.type == ClientMessage && event.xclient.message_type == manager_->active_window && !refusing_)
        manager_->activate(static_cast<WindowId>(event.xclient.window));
    }
    poll(&connection, 1, 50);
  }
}

void Desk::make_active(WindowId window) { requests_->activate(window); }

WindowId Desk::active_window() {
  auto active = x11::read_cardinals(requests_->display, requests_->root, requests_->active_window, XA_WINDOW);
  return active.empty() ? 0 : static_cast<WindowId>(active[0]);
}

WindowId Desk::own_window(const std::string& role) {
  Display* display = requests_->display;
  Window window = XCreateSimpleWindow(display, requests_->root, 0, 0, 200, 100, 0, 0, 0);
  long pid = getpid();
  XChangeProperty(display, window, x11::atom(display, "_NET_WM_PID"), XA_CARDINAL, 32, PropModeReplace,
                  reinterpret_cast<unsigned char*>(&pid), 1);
  XChangeProperty(display, window, x11::atom(display, "WM_WINDOW_ROLE"), XA_STRING, 8, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(role.data()), static_cast<int>(role.size()));
  XMapWindow(display, window);
  XSync(display, False);
  own_windows_.push_back(static_cast<WindowId>(window));
  return static_cast<WindowId>(window);
}

}  // namespace quillmar::fill::testing
