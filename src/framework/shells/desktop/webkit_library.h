#pragma once
// WebKitGTK, opened by the desktop shell rather than linked to the program:
// with JavaScriptCore, GStreamer and the rest it needs it is most of the
// libraries a start would load, and the browser shell uses none of them.
#include <webkit2/webkit2.h>

#include "framework/shared_library.h"

namespace quillmar::framework::webkit {

#define QUILLMAR_WEBKIT_FUNCTIONS(X) \
  X(webkit, jsc_value_is_string) \
  X(webkit, jsc_value_to_string) \
  X(webkit, webkit_application_info_new) \
  X(webkit, webkit_application_info_set_name) \
  X(webkit, webkit_application_info_set_version) \
  X(webkit, webkit_application_info_unref) \
  X(webkit, webkit_automation_session_get_id) \
  X(webkit, webkit_automation_session_set_application_info) \
  X(webkit, webkit_javascript_result_get_js_value) \
  X(webkit, webkit_navigation_action_get_request) \
  X(webkit, webkit_navigation_policy_decision_get_navigation_action) \
  X(webkit, webkit_policy_decision_ignore) \
  X(webkit, webkit_security_manager_register_uri_scheme_as_cors_enabled) \
  X(webkit, webkit_security_manager_register_uri_scheme_as_secure) \
  X(webkit, webkit_settings_new_with_settings) \
  X(webkit, webkit_uri_request_get_uri) \
  X(webkit, webkit_uri_scheme_request_finish_with_response) \
  X(webkit, webkit_uri_scheme_request_get_http_headers) \
  X(webkit, webkit_uri_scheme_request_get_http_method) \
  X(webkit, webkit_uri_scheme_request_get_path) \
  X(webkit, webkit_uri_scheme_request_get_uri) \
  X(webkit, webkit_uri_scheme_response_new) \
  X(webkit, webkit_uri_scheme_response_set_content_type) \
  X(webkit, webkit_uri_scheme_response_set_http_headers) \
  X(webkit, webkit_uri_scheme_response_set_status) \
  X(webkit, webkit_user_content_manager_add_script) \
  X(webkit, webkit_user_content_manager_new) \
  X(webkit, webkit_user_content_manager_register_script_message_handler) \
  X(webkit, webkit_user_script_new) \
  X(webkit, webkit_user_script_unref) \
  X(webkit, webkit_web_context_get_security_manager) \
  X(webkit, webkit_web_context_new_with_website_data_manager) \
  X(webkit, webkit_web_context_register_uri_scheme) \
  X(webkit, webkit_web_context_set_automation_allowed) \
  X(webkit, webkit_web_view_call_async_javascript_function) \
  X(webkit, webkit_web_view_execute_editing_command) \
  X(webkit, webkit_web_view_get_type) \
  X(webkit, webkit_web_view_get_uri) \
  X(webkit, webkit_web_view_load_uri) \
  X(webkit, webkit_web_view_set_background_color) \
  X(webkit, webkit_website_data_manager_new) \
  X(webkit, webkit_website_policies_new_with_policies)

struct Library {
  QUILLMAR_WEBKIT_FUNCTIONS(QUILLMAR_LIBRARY_MEMBER)
};

// WebKitGTK's functions (JavaScriptCore's among them), opening it on the
// first call (once, from any thread; a call meanwhile waits for it). Throws
// CommandError with the loader's text when it or one of its functions cannot
// be found.
const Library& library();

}  // namespace quillmar::framework::webkit
