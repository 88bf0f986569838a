/*
 * Carries messages from the program into a window's page and prepares the content manager a page
 * starts with. send_text passes each message to a fixed script, while make_content_manager injects
 * the page's identity and opens the "ipc" channel for the other direction.
 */
#include "framework/shells/desktop/web_view_page.h"

#include "framework/shells/desktop/webkit_library.h"
#include "framework/utf8.h"

namespace quillmar::framework::desktop {

namespace {

// Constant script: the message reaches it as a string argument, never as
// source, so no text inside it can change what runs.
constexpr const char* kDispatch = "window.__quillmarDispatch(JSON.parse(message));";

}  // namespace

void WebViewPage::send_text(const std::string& text) {
  if (!view_) return;
  // Our writers replace invalid UTF-8; a string argument must be valid.
  GVariant* message = framework::utf8::is_valid(text) ? g_variant_new_string(text.c_str())
                                                      : g_variant_new_string(framework::utf8::lossy(text).c_str());
  GVariantDict arguments;
  g_variant_dict_init(&arguments, nullptr);
  // The key must match the variable name kDispatch reads. The dictionary takes over the floating
  // message, and the call below takes over the finished dictionary.
  g_variant_dict_insert_value(&arguments, "message", message);
  webkit::library().webkit_web_view_call_async_javascript_function(view_, kDispatch, -1, g_variant_dict_end(&arguments), nullptr,
                                                 nullptr, nullptr, nullptr, nullptr);
}

WebKitUserContentManager* make_content_manager(const PageIdentity& identity) {
  WebKitUserContentManager* manager = webkit::library().webkit_user_content_manager_new();
  webkit::library().webkit_user_content_manager_register_script_message_handler(manager, "ipc");
  const Json facts{{"label", identity.label}, {"mediaOrigin", identity.media_origin},
                   {"mediaToken", identity.media_token}};
  // Frozen, so page scripts cannot change the facts; injected into the top frame only, so embedded
  // frames do not receive the media token.
  const std::string source = "window.__QUILLMAR__ = Object.freeze(" + facts.dump() + ");";
  WebKitUserScript* script =
      webkit::library().webkit_user_script_new(source.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                             WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
  webkit::library().webkit_user_content_manager_add_script(manager, script);
  // The manager holds its own reference to the script.
  webkit::library().webkit_user_script_unref(script);
  return manager;
}

}  // namespace quillmar::framework::desktop
