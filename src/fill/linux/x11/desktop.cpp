// The frontmost application, its windows and the paste keys on X11, through
// the EWMH root properties and client message and the XTEST extension.
#include <X11/keysym.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <mutex>
#include <string>

#include "fill/linux/desktop_entries.h"
#include "fill/platform.h"
#include "fill/linux/x11/display.h"
#include "fill/linux/x11/xtest_library.h"
#include "framework/command.h"
#include "framework/log.h"
#include "framework/utf8.h"

namespace quillmar::fill::platform {
namespace {

using x11::atom;
using x11::read_cardinals;

class X11Desktop final : public Desktop {
 public:
  X11Desktop(Display* display, bool xtest)
      : display_(display),
        root_(DefaultRootWindow(display)),
        active_window_(atom(display, "_NET_ACTIVE_WINDOW")),
        client_list_(atom(display, "_NET_CLIENT_LIST")),
        wm_pid_(atom(display, "_NET_WM_PID")),
        role_(atom(display, "WM_WINDOW_ROLE")),
        xtest_(xtest) {}
  ~X11Desktop() override { x11::close_display(display_); }

  bool can_send_keys() const override { return xtest_; }

  std::optional<Target> frontmost() override {
    auto active = read_cardinals(display_, root_, active_window_, XA_WINDOW);
    if (active.empty() || active[0] == 0) return std::nullopt;
    auto window = static_cast<Window>(active[0]);
    auto pid = pid_of(window);
    if (!pid) return std::nullopt;
    return Target{*pid, static_cast<WindowId>(window)};
  }

  std::optional<WindowId> window_of(const Target& target) override {
    if (target.window && pid_of(target.window) == target.pid) return target.window;
    for (Window window : shown_windows())
      if (pid_of(window) == target.pid) return static_cast<WindowId>(window);
    return std::nullopt;
  }

  std::optional<WindowId> own_window(std::string_view label) override {
    std::vector<Window> ours;
    for (Window window : shown_windows())
      if (pid_of(window) == own_pid()) ours.push_back(window);
    for (Window window : ours) {
      auto role = x11::read_property(display_, window, role_);
      if (role && role->format == 8 && role->bytes == label) return static_cast<WindowId>(window);
    }
    if (ours.size() == 1) return static_cast<WindowId>(ours.front());
    return std::nullopt;
  }

  std::optional<std::string> app_name(WindowId window) override {
    // WM_CLASS holds two texts, each ended by a NUL: the instance, then the class.
    auto held = x11::read_property(display_, window, XA_WM_CLASS);
    if (!held || held->format != 8 || held->bytes.empty()) return std::nullopt;
    const std::string& bytes = held->bytes;
    const auto first_end = std::min(bytes.find('\0'), bytes.size());
    const std::string instance = bytes.substr(0, first_end);
    std::string wm_class = first_end < bytes.size() ? bytes.substr(first_end + 1) : std::string();
    wm_class = wm_class.substr(0, wm_class.find('\0'));
    if (auto entry = linux_desktop::desktop_entry_name(instance, wm_class)) return entry;
    const std::string& name = wm_class.empty() ? instance : wm_class;
    if (name.empty() || !framework::utf8::is_valid(name)) return std::nullopt;
    return name;
  }

  bool activate(WindowId window) override {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = active_window_;
    event.xclient.format = 32;
    event.xclient.data.l[0] = 2;  // on the user's behalf, as a pager or taskbar asks
    event.xclient.data.l[1] = CurrentTime;
    event.xclient.data.l[2] = 0;
    Status sent = XSendEvent(display_, root_, False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
    XSync(display_, False);
    return sent != 0;
  }

  bool press_paste() override {
    if (!xtest_) return false;
    KeyCode control = XKeysymToKeycode(display_, XK_Control_L);
    KeyCode v = XKeysymToKeycode(display_, XK_v);
    if (control == 0 || v == 0) return false;
    // Loaded already: xtest_ is set only once it was.
    const auto& lib = x11::xtest::library();
    bool sent = lib.XTestFakeKeyEvent(display_, control, True, 0) && lib.XTestFakeKeyEvent(display_, v, True, 0) &&
                lib.XTestFakeKeyEvent(display_, v, False, 0);
    // Never leave Ctrl held down, whatever happened before.
    sent = lib.XTestFakeKeyEvent(display_, control, False, 0) && sent;
    XSync(display_, False);
    return sent;
  }

 private:
  std::optional<std::int32_t> pid_of(Window window) {
    auto pid = read_cardinals(display_, window, wm_pid_, XA_CARDINAL);
    if (pid.empty() || pid[0] == 0) return std::nullopt;
    return static_cast<std::int32_t>(pid[0]);
  }

  // Top-level windows the user can see: the window manager's client list,
  // or, with no window manager, the root's mapped children.
  std::vector<Window> shown_windows() {
    auto clients = read_cardinals(display_, root_, client_list_, XA_WINDOW);
    if (!clients.empty()) return {clients.begin(), clients.end()};
    std::vector<Window> shown;
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display_, root_, &root, &parent, &children, &count)) return shown;
    for (unsigned int i = 0; i < count; ++i) {
      XWindowAttributes attributes;
      if (XGetWindowAttributes(display_, children[i], &attributes) && attributes.map_state == IsViewable &&
          !attributes.override_redirect)
        shown.push_back(children[i]);
    }
    if (children) XFree(children);
    return shown;
  }

  Display* display_;
  Window root_;
  Atom active_window_, client_list_, wm_pid_, role_;
  bool xtest_;
};

}  // namespace

std::shared_ptr<Desktop> shared_desktop() {
  // One connection for the process: X servers (Xvfb at least) start refusing
  // clients that connect and leave many times a second. A new one is opened
  // only when DISPLAY names another server. Never destroyed: threads that
  // outlive main may still use it.
  struct Shared {
    std::mutex mutex;
    std::string name;
    std::shared_ptr<Desktop> desktop;
  };
  static auto* shared = new Shared;

  const char* name = std::getenv("DISPLAY");
  if (!name || !*name) return nullptr;
  std::lock_guard lock(shared->mutex);
  if (shared->desktop && shared->name == name) return shared->desktop;
  // Without libXtst no keys can be sent, as without the extension.
  const x11::xtest::Library* xtest_library = nullptr;
  try {
    xtest_library = &x11::xtest::library();
  } catch (const framework::CommandError& e) {
    framework::log::warn("quillmar::fill", std::string("no keys can be sent: ") + e.what());
  }
  bool xtest = false;
  Display* display = x11::open_display([&](Display* opened) {
    int event_base = 0, error_base = 0, major = 0, minor = 0;
    xtest = xtest_library && xtest_library->XTestQueryExtension(opened, &event_base, &error_base, &major, &minor);
  });
  if (!display) return nullptr;
  shared->name = name;
  shared->desktop = std::make_shared<X11Desktop>(display, xtest);
  return shared->desktop;
}

}  // namespace quillmar::fill::platform
