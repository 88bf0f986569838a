/*
 * Serves the pages' custom scheme from memory. The constructor makes the web context and registers
 * the scheme on it, after which WebKit calls on_request for each load and answer picks the source:
 * a waiting bulk answer for paths under the bulk prefix, otherwise an embedded asset. Both routes
 * build their own headers and end in finish, which hands the response to WebKit. Since the context
 * calls back with a raw pointer to the PageScheme, that object has to outlive the web views using
 * the context.
 */
#include "framework/shells/desktop/page_scheme.h"

#include <cstring>
#include <optional>
#include <string_view>

#include "framework/shells/desktop/webkit_library.h"

namespace quillmar::framework::desktop {
namespace {

constexpr std::string_view kBulkPath = "/bulk/";

// Answers `request` with `status` and `body`, taking over both `headers`
// (the response keeps them) and `body` (never copied).
void finish(WebKitURISchemeRequest* request, int status, const char* mime, SoupMessageHeaders* headers, GBytes* body) {
  soup_message_headers_set_content_type(headers, mime, nullptr);
  GInputStream* stream = g_memory_input_stream_new_from_bytes(body);
  WebKitURISchemeResponse* response =
      webkit::library().webkit_uri_scheme_response_new(stream, static_cast<gint64>(g_bytes_get_size(body)));
  // The stream holds its own reference to the bytes, and the response one to the stream, so both
  // can be released here before the request is finished.
  g_object_unref(stream);
  g_bytes_unref(body);
  webkit::library().webkit_uri_scheme_response_set_status(response, status, nullptr);
  webkit::library().webkit_uri_scheme_response_set_content_type(response, mime);
  webkit::library().webkit_uri_scheme_response_set_http_headers(response, headers);
  webkit::library().webkit_uri_scheme_request_finish_with_response(request, response);
  g_object_unref(response);
}

}  // namespace

std::string page_address(const std::string& page) {
  std::string_view rest = page;
  while (!rest.empty() && rest.front() == '/') rest.remove_prefix(1);
  return std::string(kPageOrigin) + "/" + std::string(rest);
}

bool is_page_address(const char* uri) {
  if (!uri) return false;
  const std::string prefix = std::string(kPageOrigin) + "/";
  return std::strncmp(uri, prefix.c_str(), prefix.size()) == 0;
}

PageScheme::PageScheme(const Context& context, const AppPaths& paths, std::string policy, BulkAnswers& bulk)
    : context_(context), bulk_(bulk), policy_(std::move(policy)) {
  const std::string data = (paths.data_dir / "webview").string();
  const std::string cache = (paths.data_dir / "webview-cache").string();
  WebKitWebsiteDataManager* data_manager = webkit::library().webkit_website_data_manager_new(
      "base-data-directory", data.c_str(), "base-cache-directory", cache.c_str(), nullptr);
  web_context_ = webkit::library().webkit_web_context_new_with_website_data_manager(data_manager);
  // The context keeps its own reference to the data manager.
  g_object_unref(data_manager);
  webkit::library().webkit_web_context_register_uri_scheme(web_context_, kPageScheme, &PageScheme::on_request, this, nullptr);
  WebKitSecurityManager* security = webkit::library().webkit_web_context_get_security_manager(web_context_);
  // Secure: local storage, the clipboard and crypto.randomUUID need a secure context.
  webkit::library().webkit_security_manager_register_uri_scheme_as_secure(security, kPageScheme);
  webkit::library().webkit_security_manager_register_uri_scheme_as_cors_enabled(security, kPageScheme);
}

PageScheme::~PageScheme() { g_object_unref(web_context_); }

void PageScheme::on_request(WebKitURISchemeRequest* request, gpointer self) {
  static_cast<PageScheme*>(self)->answer(request);
}

// asset stays null for an address off the page origin, a malformed escape or an unknown path, and
// all three end as a 404 with an empty body.
void PageScheme::answer(WebKitURISchemeRequest* request) const {
  const Asset* asset = nullptr;
  if (is_page_address(webkit::library().webkit_uri_scheme_request_get_uri(request))) {
    const std::string_view path = webkit::library().webkit_uri_scheme_request_get_path(request);
    if (path.starts_with(kBulkPath)) {
      // The name is passed as it stands in the path, without the unescaping asset paths get:
      // "/bulk/a1" asks for "a1".
      answer_bulk(request, std::string(path.substr(kBulkPath.size())));
      return;
    }
    // The view covers a whole C string, so data() is null-terminated. "/my%20page.html" becomes
    // "/my page.html"; an invalid escape gives null.
    gchar* decoded = g_uri_unescape_string(path.data(), nullptr);
    if (decoded) asset = context_.resolve_asset(decoded);
    g_free(decoded);
  }
  SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
  soup_message_headers_replace(headers, "X-Content-Type-Options", "nosniff");
  std::string body;
  if (asset) {
    body = decompress(*asset);
    // Compares the whole type, so an asset listed with a suffix such as a charset would be sent
    // without the policy.
    if (asset->mime == "text/html") {
      soup_message_headers_replace(headers, "Content-Security-Policy", policy_.c_str());
      soup_message_headers_replace(headers, "Cache-Control", "no-store");
    }
  }
  // The type goes into the headers as well: with nosniff, WebKit checks a
  // classic script's Content-Type header, which the response's own type
  // does not fill in, and refuses the script without it.
  const std::string mime = asset ? std::string(asset->mime) : "text/plain";
  // g_bytes_new copies the text, which must outlast this function's local body.
  finish(request, asset ? 200 : 404, mime.c_str(), headers, g_bytes_new(body.data(), body.size()));
}

// Only our own pages may take an answer: a request that says it comes from
// another origin is refused and leaves the answer waiting.
void PageScheme::answer_bulk(WebKitURISchemeRequest* request, const std::string& name) const {
  SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
  soup_message_headers_replace(headers, "X-Content-Type-Options", "nosniff");
  soup_message_headers_replace(headers, "Cache-Control", "no-store");
  SoupMessageHeaders* asked = webkit::library().webkit_uri_scheme_request_get_http_headers(request);
  const char* origin = asked ? soup_message_headers_get_one(asked, "Origin") : nullptr;
  // A request without an Origin header counts as ours; one that has it must match the origin
  // exactly.
  const bool ours = !origin || std::strcmp(origin, kPageOrigin) == 0;
  const std::string_view method = webkit::library().webkit_uri_scheme_request_get_http_method(request);
  // take runs only once origin and method have passed, because it uses the answer up. A POST from
  // our own page gets 404 and leaves the answer waiting.
  std::optional<std::string> answer = ours && method == "GET" ? bulk_.take(name) : std::nullopt;
  if (!answer) {
    finish(request, ours ? 404 : 403, "text/plain", headers, g_bytes_new_static("", 0));
  } else {
    // Moved to the heap so that GBytes can point into it without a copy; the free function deletes
    // it with the last reference. data() has to be read after the move, as a short string keeps
    // its characters inside the object itself.
    auto* body = new std::string(std::move(*answer));
    finish(request, 200, "application/json", headers,
           g_bytes_new_with_free_func(body->data(), body->size(),
                                      +[](gpointer text) { delete static_cast<std::string*>(text); }, body));
  }
}

}  // namespace quillmar::framework::desktop
