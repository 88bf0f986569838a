#pragma once
// One window's page as the runtime sees it: messages go down as the string
// argument of a fixed dispatch call, large answers as a name the page fetches
// from the loopback endpoint; requests come up through the "ipc" script
// message handler of the window's user content manager.
#include <webkit2/webkit2.h>

#include <string>

#include "framework/json.h"
#include "framework/shell.h"

namespace quillmar::framework::desktop {

class WebViewPage : public Page {
 public:
  WebViewPage(std::string label, WebKitWebView* view) : label_(std::move(label)), view_(view) {}

  const std::string& label() const override { return label_; }
  // Calls window.__quillmarDispatch with the parsed message in the page;
  // nothing once the page has been replaced or its window is gone.
  void send_text(const std::string& text) override;
  bool takes_bulk_answers() const override { return true; }
  void forget_view() { view_ = nullptr; }

 private:
  std::string label_;
  WebKitWebView* view_;
};

// What a page learns about itself before its own scripts run.
struct PageIdentity {
  std::string label;
  std::string media_origin;  // http://127.0.0.1:PORT, the loopback endpoint for local media
  std::string media_token;
};

// A content manager with the "ipc" handler registered and window.__QUILLMAR__
// ({label, mediaOrigin, mediaToken}) set at document start.
WebKitUserContentManager* make_content_manager(const PageIdentity& identity);

}  // namespace quillmar::framework::desktop
