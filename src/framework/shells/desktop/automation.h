#pragma once
// Test automation through WebKit's WebDriver (WebKitWebDriver). The driver
// starts the program with "--automation" and reaches the web context through
// WebKit's remote inspector; a session then drives the real windows. Without
// an Automation object the web context refuses every automation session.
#include <webkit2/webkit2.h>

#include "framework/context.h"
#include "framework/shells/desktop/desktop_windows.h"

namespace quillmar::framework::desktop {

class Automation {
 public:
  // Allows automation sessions on `web_context` for as long as it lives; a
  // session asking for a browsing context is given the main window's view
  // (the windows are made controlled by automation, see DesktopWindows).
  Automation(WebKitWebContext* web_context, DesktopWindows& windows, const Context& context);
  ~Automation();
  Automation(const Automation&) = delete;
  Automation& operator=(const Automation&) = delete;

 private:
  static void on_started(WebKitWebContext*, WebKitAutomationSession* session, gpointer self);
  static WebKitWebView* on_create_web_view(WebKitAutomationSession* session, gpointer self);

  WebKitWebContext* web_context_;
  DesktopWindows& windows_;
  const Context& context_;
};

}  // namespace quillmar::framework::desktop
