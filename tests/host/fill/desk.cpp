/*
 * Plays the part of a window manager on an X display. A thread takes the client messages that
 * reach the root window and changes the active window or a window's states as they ask. The public
 * methods work through a second connection, so the thread and its caller do not share one. The
 * destructor joins the thread first and only then clears the active window and destroys the
 * windows made here.
 */
#include "desk.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <stdexcept>

#include "fill/linux/x11/display.h"

namespace quillmar::fill::testing {

struct Desk::Connection {
  Connection() : display(x11::open_display()) {
    if (!display) throw std::runtime_error("no X display");
    root = DefaultRootWindow(display);
    active_window = x11::atom(display, "_NET_ACTIVE_WINDOW");
    wm_state = x11::atom(display, "_NET_WM_STATE");
  }
  ~Connection() { x11::close_display(display); }

  void activate(WindowId window) {
    XSetInputFocus(display, window, RevertToParent, CurrentTime);
    // Xlib reads items of format 32 as an array of long, also where long has 64 bits, so the id is
    // widened first.
    long value = static_cast<long>(window);
    XChangeProperty(display, root, active_window, XA_WINDOW, 32, PropModeReplace,
                    reinterpret_cast<unsigned char*>(&value), 1);
    XSync(display, False);
  }

  // A state change request: action 0 removes, 1 adds, 2 toggles the one or two states named.
  void change_state(const XClientMessageEvent& request) {
    auto states = x11::read_cardinals(display, request.window, wm_state, XA_ATOM);
    for (int i = 1; i <= 2; ++i) {
      auto state = static_cast<unsigned long>(request.data.l[i]);
      // A request that names one state leaves the other slot 0.
      if (state == 0) continue;
      auto found = std::find(states.begin(), states.end(), state);
      bool present = found != states.end();
      // A toggle wants the opposite of what is there: a state already present is erased, an absent
      // one added.
      bool wanted = request.data.l[0] == 2 ? !present : request.data.l[0] == 1;
      if (present && !wanted) states.erase(found);
      if (!present && wanted) states.push_back(state);
    }
    std::vector<long> items(states.begin(), states.end());
    XChangeProperty(display, request.window, wm_state, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<unsigned char*>(items.data()), static_cast<int>(items.size()));
    XSync(display, False);
  }

  Display* display;
  Window root;
  Atom active_window;
  Atom wm_state;
};

Desk::Desk() : requests_(std::make_unique<Connection>()), manager_(std::make_unique<Connection>()) {
  XSelectInput(manager_->display, manager_->root, SubstructureNotifyMask);
  // The server has taken the event selection before the constructor returns, so a request sent
  // right afterwards is not missed.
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
    // The queue is emptied before polling, because events Xlib has already read no longer make the
    // socket readable.
    while (XPending(display)) {
      XEvent event;
      XNextEvent(display, &event);
      if (event.type != ClientMessage) continue;
      // While refusing, an activation request matches neither branch and is dropped; state changes
      // are still carried out.
      if (event.xclient.message_type == manager_->active_window && !refusing_)
        manager_->activate(static_cast<WindowId>(event.xclient.window));
      else if (event.xclient.message_type == manager_->wm_state)
        manager_->change_state(event.xclient);
    }
    // The time limit lets the loop see `stopping_` within about 50 ms on a quiet display.
    poll(&connection, 1, 50);
  }
}

void Desk::make_active(WindowId window) { requests_->activate(window); }

WindowId Desk::active_window() {
  auto active = x11::read_cardinals(requests_->display, requests_->root, requests_->active_window, XA_WINDOW);
  // 0 stands for no active window, as after the property is deleted.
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
  // The window exists on the server before its id is handed out, so other connections can use it
  // at once.
  XSync(display, False);
  own_windows_.push_back(static_cast<WindowId>(window));
  return static_cast<WindowId>(window);
}

}  // namespace quillmar::fill::testing
