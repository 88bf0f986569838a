/*
 * Lets WebDriver sessions drive the program while an Automation object lives. The constructor
 * opens the web context to them and waits for "automation-started"; each session that starts is
 * told the program's name and version and gets its own handler for "create-web-view", which
 * answers with the main window's view. Whether a session has had that view is marked on the
 * session object itself, so a new session starts afresh.
 */
#include "framework/shells/desktop/automation.h"

#include <cstdlib>
#include <string>

#include "framework/log.h"
#include "framework/shells/desktop/webkit_library.h"

namespace quillmar::framework::desktop {
namespace {

constexpr const char* kHandedMain = "quillmar-handed-main";

// "1.3.3" → 1, 3, 3; the driver matches a requested browserVersion with it.
void set_application_info(WebKitAutomationSession* session, const Context& context) {
  WebKitApplicationInfo* info = webkit::library().webkit_application_info_new();
  webkit::library().webkit_application_info_set_name(info, context.name.c_str());
  unsigned parts[3] = {0, 0, 0};
  const char* at = context.version.c_str();
  for (unsigned& part : parts) {
    char* end = nullptr;
    part = static_cast<unsigned>(std::strtoul(at, &end, 10));
    // The number is stored before this check, so the last part needs no dot: "1.4" gives 1, 4, 0
    // and "2.0.1-beta" gives 2, 0, 1.
    if (end == at || *end != '.') break;
    at = end + 1;
  }
  webkit::library().webkit_application_info_set_version(info, parts[0], parts[1], parts[2]);
  webkit::library().webkit_automation_session_set_application_info(session, info);
  // The session holds its own reference; this drops the one from the creation.
  webkit::library().webkit_application_info_unref(info);
}

}  // namespace

Automation::Automation(WebKitWebContext* web_context, DesktopWindows& windows, const Context& context)
    : web_context_(web_context), windows_(windows), context_(context) {
  webkit::library().webkit_web_context_set_automation_allowed(web_context_, TRUE);
  g_signal_connect(web_context_, "automation-started", G_CALLBACK(&Automation::on_started), this);
  log::info(log::kRoot, "automation allowed: a WebDriver session may drive the windows");
}

Automation::~Automation() {
  // The handler carries a bare `this`, so it must be gone before the object is.
  g_signal_handlers_disconnect_by_data(web_context_, this);
  webkit::library().webkit_web_context_set_automation_allowed(web_context_, FALSE);
}

void Automation::on_started(WebKitWebContext*, WebKitAutomationSession* session, gpointer self) {
  auto* automation = static_cast<Automation*>(self);
  log::info(log::kRoot, std::string("automation session ") + webkit::library().webkit_automation_session_get_id(session) + " started");
  set_application_info(session, automation->context_);
  g_signal_connect(session, "create-web-view", G_CALLBACK(&Automation::on_create_web_view), self);
}

WebKitWebView* Automation::on_create_web_view(WebKitAutomationSession* session, gpointer self) {
  auto* automation = static_cast<Automation*>(self);
  // The session gets the main window once; windows of its own it does not
  // get: ours open only through the window commands.
  if (g_object_get_data(G_OBJECT(session), kHandedMain)) return nullptr;
  WebKitWebView* view = automation->windows_.web_view("main");
  // Marked only when there was a view: a session that asked too early may ask again.
  if (view) g_object_set_data(G_OBJECT(session), kHandedMain, GINT_TO_POINTER(1));
  return view;
}

}  // namespace quillmar::framework::desktop
