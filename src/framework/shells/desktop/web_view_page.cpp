#include "framework/shells/desktop/web_view_page.h"

namespace quillmar::framework::desktop {

void WebViewPage::send_text(const std::string& text) {
  if (!view_) return;
  // JSON is valid script text, so the message goes in as a literal (which
  // the page parses faster than a string handed to JSON.parse).
  std::string script = "window.__quillmarDispatch(";
  script += text;
  script += ')';
  webkit_web_view_evaluate_javascript(view_, script.data(), static_cast<gssize>(script.size()), nullptr, nullptr,
                                      nullptr, nullptr, nullptr);
}

WebKitUserContentManager* make_content_manager(const PageIdentity& identity) {
  WebKitUserContentManager* manager = webkit_user_content_manager_new();
  webkit_user_content_manager_register_script_message_handler(manager, "ipc");
  const Json facts{{"label", identity.label}, {"mediaOrigin", identity.media_origin},
                   {"mediaToken", identity.media_token}};
  const std::string source = "window.__QUILLMAR__ = Object.freeze(" + facts.dump() + ");";
  WebKitUserScript* script =
      webkit_user_script_new(source.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                             WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
  webkit_user_content_manager_add_script(manager, script);
  webkit_user_script_unref(script);
  return manager;
}

}  // namespace quillmar::framework::desktop
