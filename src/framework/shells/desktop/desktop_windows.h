#pragma once
// The desktop shell's windows by label, and the rule that the application
// ends when its last window is gone.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "framework/shell.h"
#include "framework/shells/desktop/desktop_window.h"

namespace quillmar::framework::desktop {

class DesktopWindows : public WindowHost, public MenuView {
 public:
  // Pages learn the media origin and token from `media`; its label is filled
  // in per window. With `automated`, every web view is made controlled by
  // automation, as WebKit requires of the views a WebDriver session drives.
  DesktopWindows(Runtime& runtime, WebKitWebContext* web_context, PageIdentity media, bool automated);
  ~DesktopWindows() override;

  // Makes a window, its page loading. Null when the label is taken.
  DesktopWindow* open(const WindowSpec& spec);
  // The window's web view; null when there is no such window.
  WebKitWebView* web_view(const std::string& label) const;

  bool create(const WindowSpec& spec) override;
  bool exists(const std::string& label) const override { return windows_.count(label) > 0; }
  std::vector<std::string> labels() const override;
  bool request_close(const std::string& label) override;
  bool focus(const std::string& label) override;
  bool show(const std::string& label) override;
  bool set_always_on_top(const std::string& label, bool on) override;
  bool start_dragging(const std::string& label) override;
  bool toggle_maximize(const std::string& label) override;
  Json query(const std::string& label, const std::string& what) const override;
  std::optional<Json> dialog(const std::string& label, const std::string& kind, const Json& options) override;

  // The runtime's menu bars, drawn in their windows.
  void bar_set(const std::string& window, const std::shared_ptr<const MenuNode>& root) override;
  void item_changed(const MenuNode& node) override;

 private:
  void destroyed(DesktopWindow& window);
  DesktopWindow* find(const std::string& label) const;
  // Runs `action` on the window when it exists; false when it does not.
  bool act_on(const std::string& label, const std::function<void(DesktopWindow&)>& action);
  WindowActions actions_for(const std::string& label);

  Runtime& runtime_;
  WebKitWebContext* web_context_;
  PageIdentity media_;
  bool automated_;
  std::map<std::string, std::unique_ptr<DesktopWindow>> windows_;
  bool exit_requested_ = false;
};

}  // namespace quillmar::framework::desktop
