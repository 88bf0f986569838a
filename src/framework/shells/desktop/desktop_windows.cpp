/*
 * Keeps the open windows in a table keyed by label and carries the runtime's window, dialog and
 * menu requests to them. A request looks up its window at the moment it runs, so a caller needs
 * just the label and a window that has gone is no error. A window's end comes back through the
 * callback given to it in open(), which tells the runtime, drops the table entry and stops the
 * main loop once the table is empty.
 */
#include "framework/shells/desktop/desktop_windows.h"

#include "framework/main_loop.h"
#include "framework/shells/desktop/dialogs.h"

namespace quillmar::framework::desktop {

DesktopWindows::DesktopWindows(Runtime& runtime, WebKitWebContext* web_context, PageIdentity media, bool automated)
    : runtime_(runtime), web_context_(web_context), media_(std::move(media)), automated_(automated) {
  runtime_.menus().set_view(this);
}

DesktopWindows::~DesktopWindows() {
  // The menus were given a plain pointer to this object in the constructor, so it is cleared
  // before the windows go.
  runtime_.menus().set_view(nullptr);
  // Whatever is still open goes quietly: the loop has ended.
  auto windows = std::move(windows_);
  windows.clear();
}

// The table owns the window, and the returned pointer is good until destroyed() drops the entry.
// The callback captures this object, which has to outlive its windows.
DesktopWindow* DesktopWindows::open(const WindowSpec& spec) {
  if (spec.label.empty() || exists(spec.label)) return nullptr;
  PageIdentity identity = media_;
  identity.label = spec.label;
  auto window = std::make_unique<DesktopWindow>(runtime_, web_context_, spec, identity, automated_,
                                                [this](DesktopWindow& gone) { destroyed(gone); });
  DesktopWindow* made = window.get();
  windows_.emplace(spec.label, std::move(window));
  return made;
}

bool DesktopWindows::create(const WindowSpec& spec) {
  // Only pages of our own go into windows: they get the bridge.
  if (spec.url.find("://") != std::string::npos) return false;
  return open(spec) != nullptr;
}

WebKitWebView* DesktopWindows::web_view(const std::string& label) const {
  DesktopWindow* window = find(label);
  return window ? window->web_view() : nullptr;
}

std::vector<std::string> DesktopWindows::labels() const {
  std::vector<std::string> out;
  for (const auto& entry : windows_) out.push_back(entry.first);
  return out;
}

bool DesktopWindows::act_on(const std::string& label, const std::function<void(DesktopWindow&)>& action) {
  DesktopWindow* window = find(label);
  if (window) action(*window);
  return window != nullptr;
}

DesktopWindow* DesktopWindows::find(const std::string& label) const {
  auto found = windows_.find(label);
  return found == windows_.end() ? nullptr : found->second.get();
}

// The label is copied first because the window is deleted further down. With "main" and the side
// window open, closing "main" sends its event, whose handler closes the side window. That nested
// call finds "main" still in the table and so does not end the program. Back in the outer call
// "main" is erased, the table is empty and the exit follows.
void DesktopWindows::destroyed(DesktopWindow& window) {
  const std::string label = window.label();
  window.release_page();
  // The handler may close other windows (the side window goes with "main"),
  // so this window leaves the table only afterwards.
  runtime_.window_event(label, WindowEvent::Destroyed);
  auto found = windows_.find(label);
  if (found != windows_.end()) {
    // Moved out before the erase, so the window is deleted at the end of the block, when its label
    // is already free.
    auto gone = std::move(found->second);
    windows_.erase(found);
  }
  if (windows_.empty() && !exit_requested_) {
    exit_requested_ = true;
    runtime_.run_event(RunEvent::ExitRequested);
    quit_main_loop();
  }
}

bool DesktopWindows::request_close(const std::string& label) {
  DesktopWindow* window = find(label);
  if (!window) return false;
  // This call deletes the window, so the pointer must not be used after it.
  window->close();
  return true;
}

bool DesktopWindows::focus(const std::string& label) {
  return act_on(label, [&](DesktopWindow& window) { window.present(); });
}

bool DesktopWindows::show(const std::string& label) {
  return act_on(label, [&](DesktopWindow& window) { window.show(); });
}

bool DesktopWindows::set_always_on_top(const std::string& label, bool on) {
  return act_on(label, [&](DesktopWindow& window) { window.set_always_on_top(on); });
}

bool DesktopWindows::start_dragging(const std::string& label) {
  return act_on(label, [&](DesktopWindow& window) { window.start_dragging(); });
}

bool DesktopWindows::toggle_maximize(const std::string& label) {
  return act_on(label, [&](DesktopWindow& window) { window.toggle_maximize(); });
}

Json DesktopWindows::query(const std::string& label, const std::string& what) const {
  DesktopWindow* window = find(label);
  return window ? window->query(what) : Json(nullptr);
}

std::optional<Json> DesktopWindows::dialog(const std::string& label, const std::string& kind, const Json& options) {
  DesktopWindow* window = find(label);
  return run_dialog(window ? window->gtk_window() : nullptr, kind, options, automated_);
}

}  // namespace quillmar::framework::desktop

namespace quillmar::framework::desktop {

// The actions fill WindowActions by position, so their order matters. They outlive this call, so
// the label is captured by value.
WindowActions DesktopWindows::actions_for(const std::string& label) {
  // By label: the window may be gone by the time an action runs.
  return WindowActions{
      [this, label] { request_close(label); },
      [this] {
        // labels() returns a copy, since closing a window erases its entry and would upset a loop
        // over the table itself.
        for (const auto& each : labels()) request_close(each);
      },
      [this, label] { act_on(label, [](DesktopWindow& window) { gtk_window_iconify(window.gtk_window()); }); },
      [this, label] { toggle_maximize(label); },
      [this, label] { act_on(label, [](DesktopWindow& window) { window.toggle_fullscreen(); }); },
  };
}

void DesktopWindows::bar_set(const std::string& label, const std::shared_ptr<const MenuNode>& root) {
  act_on(label, [&](DesktopWindow& window) {
    // The old bar goes before the new one is built, so the two do not overlap. A null root leaves
    // the window without a bar.
    window.set_menu_bar(nullptr);
    if (root) {
      window.set_menu_bar(std::make_unique<MenuBar>(runtime_.menus(), root, window.gtk_window(), window.web_view(),
                                                    actions_for(label)));
    }
  });
}

void DesktopWindows::item_changed(const MenuNode& node) {
  for (const auto& entry : windows_) {
    if (MenuBar* bar = entry.second->menu_bar()) bar->update(node);
  }
}

}  // namespace quillmar::framework::desktop
