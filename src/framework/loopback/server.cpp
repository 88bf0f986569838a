/*
 * Serves the pages, media files, stored bulk answers and WebSocket connections of the Runtime over
 * HTTP on 127.0.0.1. Each request first meets on_headers, where guard and refusal may answer it
 * before its body is read; otherwise on_request chooses the handler by path. A request for /ipc
 * goes through upgrade and, once the switching answer is written, open_socket, which takes the
 * connection over, puts the message limit before its input and attaches a SocketPage to the
 * runtime. The handlers share the token, the port and the list of pages; listen must set the port
 * before guard can accept anything.
 */
#include "framework/loopback/server.h"

#include <cstring>
#include <optional>
#include <stdexcept>

#include "framework/log.h"
#include "framework/loopback/linux/delivered_bytes.h"
#include "framework/loopback/message_limit.h"
#include "framework/media_response.h"
#include "framework/random_hex.h"
#include "framework/relaunch.h"

namespace quillmar::framework {
namespace {

constexpr const char* kCookie = "quillmar_token";
// Pages of the desktop shell ask for media from their own custom scheme.
constexpr const char* kDesktopOrigin = "quillmar://localhost";
// What the closing frame says to a page that sent too much at once.
constexpr const char* kMessageTooLarge = "message larger than 64 MiB";

// Goes through all bytes even after a difference, so the time taken does not show how much of the
// start was right. Only a wrong length, or no text at all, returns early.
bool same_secret(const std::string& a, const char* b) {
  if (!b || std::strlen(b) != a.size()) return false;
  unsigned char diff = 0;
  for (size_t i = 0; i < a.size(); ++i) diff |= static_cast<unsigned char>(a[i] ^ b[i]);
  return diff == 0;
}

// The value of one cookie in a Cookie header, or empty.
std::string cookie_value(const char* header, const char* name) {
  if (!header) return {};
  const std::string text(header), key = std::string(name) + "=";
  size_t at = 0;
  while (at < text.size()) {
    while (at < text.size() && (text[at] == ' ' || text[at] == ';')) ++at;
    const size_t end = text.find(';', at);
    const std::string pair = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
    // The name must stand at the start of the pair, with its "=": in "a=1; quillmar_token=xyz" the
    // second pair gives xyz, while a cookie named "my_quillmar_token" does not match. The first
    // match wins.
    if (pair.rfind(key, 0) == 0) return pair.substr(key.size());
    if (end == std::string::npos) break;
    at = end + 1;
  }
  return {};
}

// Only a whole segment counts: "/a/../b" and "a/.." are found, "/a..b" is not. The last segment
// has no slash after it, so the end of the path closes it.
bool has_dot_dot_segment(const std::string& path) {
  size_t start = 0;
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    if (path.compare(start, end - start, "..") == 0) return true;
    start = end + 1;
  }
  return false;
}

// The desktop pages fetch from their own scheme, another origin than this
// endpoint's: only theirs may read the answer (the guard has checked it).
void allow_desktop_page(SoupServerMessage* message) {
  const char* page_origin = soup_message_headers_get_one(soup_server_message_get_request_headers(message), "Origin");
  if (page_origin && std::strcmp(page_origin, kDesktopOrigin) == 0) {
    soup_message_headers_replace(soup_server_message_get_response_headers(message), "Access-Control-Allow-Origin",
                                 kDesktopOrigin);
  }
}

void answer_status(SoupServerMessage* message, int status) {
  soup_server_message_set_status(message, status, nullptr);
  soup_server_message_set_response(message, "text/plain", SOUP_MEMORY_STATIC, "", 0);
}

// One connected page as the runtime sees it. It holds its own references to the connection and the
// socket, so whoever still has the page can call it after the connection has closed; sending then
// does nothing.
class SocketPage : public Page {
 public:
  SocketPage(std::string label, SoupWebsocketConnection* connection, GSocket* socket, bool fetches_bulk)
      : label_(std::move(label)), connection_(SOUP_WEBSOCKET_CONNECTION(g_object_ref(connection))),
        socket_(socket ? G_SOCKET(g_object_ref(socket)) : nullptr), fetches_bulk_(fetches_bulk) {}
  ~SocketPage() override {
    if (socket_) g_object_unref(socket_);
    g_object_unref(connection_);
  }

  const std::string& label() const override { return label_; }
  // Queues the text, unless the page has left more than kMaxUnsentOutput
  // unread: then the connection is cut, so that libsoup lets go of
  // everything still queued for it.
  void send_text(const std::string& text) override {
    if (soup_websocket_connection_get_state(connection_) != SOUP_WEBSOCKET_STATE_OPEN) return;
    // The new text is counted too, so a single text larger than the limit cuts the connection even
    // when nothing is waiting.
    if (unsent() + text.size() > kMaxUnsentOutput) {
      log::warn(log::kRoot, "closed a page's connection: it left " + std::to_string(unsent()) + " bytes unread");
      if (socket_) g_socket_shutdown(socket_, TRUE, TRUE, nullptr);
      soup_websocket_connection_close(connection_, SOUP_WEBSOCKET_CLOSE_POLICY_VIOLATION, nullptr);
      return;
    }
    queued_ += text.size();
    soup_websocket_connection_send_text(connection_, text.c_str());
  }
  bool takes_bulk_answers() const override { return fetches_bulk_; }

 private:
  // Frame headers and the handshake make the peer's count run slightly ahead
  // of ours; what it has not taken is never less than nothing.
  std::uint64_t unsent() const {
    const auto delivered = socket_ ? bytes_delivered(g_socket_get_fd(socket_)) : std::nullopt;
    // Without a count from the system the page is taken to be up to date, so it is not cut off on
    // a guess.
    if (!delivered) return 0;
    // With 1000 bytes queued and 1200 acknowledged, the plain unsigned difference would wrap to a
    // huge number and cut off a page that has read everything.
    return queued_ > *delivered ? queued_ - *delivered : 0;
  }

  // The counter below adds up only the text sizes handed to libsoup; it never goes down, as the
  // system's count of acknowledged bytes does not either.
  std::string label_;
  SoupWebsocketConnection* connection_;
  GSocket* socket_;
  bool fetches_bulk_;
  std::uint64_t queued_ = 0;
};

// Closes a page's connection whose message passed kMaxIncomingMessage, from
// the main loop rather than from inside libsoup's read.
void close_for_a_message_too_large(SoupWebsocketConnection* connection) {
  // The source holds its own reference to the connection until it has run. By then the connection
  // may have begun to close by itself, hence the second look at its state.
  g_idle_add_full(
      G_PRIORITY_DEFAULT,
      +[](gpointer data) -> gboolean {
        auto* closing = SOUP_WEBSOCKET_CONNECTION(data);
        if (soup_websocket_connection_get_state(closing) == SOUP_WEBSOCKET_STATE_OPEN) {
          log::warn(log::kRoot, "closed a page's connection: it sent a message larger than " +
                                    std::to_string(kMaxIncomingMessage) + " bytes");
          soup_websocket_connection_close(closing, SOUP_WEBSOCKET_CLOSE_TOO_BIG, kMessageTooLarge);
        }
        return G_SOURCE_REMOVE;
      },
      g_object_ref(connection), g_object_unref);
}

// What the two signal handlers of one connection need. Both get the same pointer, but only the
// "closed" handler is connected with a function that deletes it, so it is freed once, when that
// handler goes away with the connection. Clearing `*closes` then stops the limit's callback, which
// shares that pointer, from using a connection that is gone. `server` and `runtime` are not owned
// and must outlive the connection.
struct SocketBinding {
  SocketBinding(LoopbackServer* server, Runtime* runtime, std::shared_ptr<SocketPage> page, GIOStream* stream,
                std::shared_ptr<SoupWebsocketConnection*> closes)
      : server(server), runtime(runtime), page(std::move(page)), connection_stream(stream), closes(std::move(closes)) {}
  ~SocketBinding() {
    *closes = nullptr;
    g_object_unref(connection_stream);
  }
  LoopbackServer* server;
  Runtime* runtime;
  std::shared_ptr<SocketPage> page;
  GIOStream* connection_stream;  // owned: the connection taken from the HTTP server
  std::shared_ptr<SoupWebsocketConnection*> closes;
};

}  // namespace

LoopbackServer::LoopbackServer(Runtime& runtime, Serves serves)
    : runtime_(runtime), serves_(serves) {
  // A browser shell relaunched under its open pages takes over their token.
  const auto handed_over = serves == Serves::Everything ? take_relaunch_token() : std::nullopt;
  token_ = handed_over ? *handed_over : random_hex(24);
  // Paths arrive still percent-encoded: the asset and page handlers decode them
  // once themselves, so a file named "100% mix.wav" is not decoded twice.
  server_ = soup_server_new("server-header", "quillmar", "raw-paths", TRUE, nullptr);
  // A null path makes this the handler for whatever no other route matches; on_request then tells
  // the paths apart itself.
  add_route(nullptr, &LoopbackServer::on_request);
  if (serves_ == Serves::Everything) add_route("/ipc", &LoopbackServer::on_request);
}

// The early handler runs when the headers are in. If it sets a status, libsoup does not call the
// normal handler, so on_request sees only requests that on_headers let through.
void LoopbackServer::add_route(const char* path, SoupServerCallback handler) {
  soup_server_add_early_handler(server_, path, &LoopbackServer::on_headers, this, nullptr);
  soup_server_add_handler(server_, path, handler, this, nullptr);
}

// The handlers carry a bare `this`, so the server is disconnected before the object goes away.
LoopbackServer::~LoopbackServer() {
  if (server_) {
    soup_server_disconnect(server_);
    g_object_unref(server_);
  }
}

void LoopbackServer::listen(unsigned port) {
  GError* error = nullptr;
  if (!soup_server_listen_local(server_, port, SOUP_SERVER_LISTEN_IPV4_ONLY, &error)) {
    std::string text = error ? error->message : "cannot listen";
    if (error) g_error_free(error);
    throw std::runtime_error(text);
  }
  // With port 0 the system chooses a free one, so the real port is read back from the server.
  // guard compares the Host header with it.
  GSList* uris = soup_server_get_uris(server_);
  if (uris) port_ = static_cast<unsigned>(g_uri_get_port(static_cast<GUri*>(uris->data)));
  g_slist_free_full(uris, reinterpret_cast<GDestroyNotify>(g_uri_unref));
}

std::string LoopbackServer::security_policy() const {
  std::string policy = runtime_.context().security_policy;
  const std::string placeholder = "{asset}";
  // Each search begins at the start again, so the loop ends only if origin() does not itself
  // contain the placeholder.
  for (size_t at = policy.find(placeholder); at != std::string::npos; at = policy.find(placeholder)) {
    policy.replace(at, placeholder.size(), origin());
  }
  return policy;
}

void LoopbackServer::for_each_page(const PageVisitor& visit) const {
  for (const auto& weak : pages_) {
    // The list holds weak pointers: a page that is gone is skipped, and the lock keeps a living
    // one from being freed during its visit.
    if (auto page = weak.lock()) visit(page);
  }
}

// Decides whether a request may be served at all, in three steps: the Host header must name
// exactly this address and port, an Origin header must be one that is allowed, and the token must
// come in the query or the cookie. It also sets the cookie, so it has an effect on the answer and
// not just a result.
bool LoopbackServer::guard(SoupServerMessage* message, GHashTable* query) {
  SoupMessageHeaders* headers = soup_server_message_get_request_headers(message);
  const std::string host = "127.0.0.1:" + std::to_string(port_);
  const char* host_header = soup_message_headers_get_one(headers, "Host");
  if (!host_header || host != host_header) return false;
  // A missing Origin is no reason to refuse, because browsers leave it out of ordinary same-origin
  // GET requests; the token decides then. The desktop shell's scheme is accepted only by a server
  // that serves nothing but media.
  if (const char* page_origin = soup_message_headers_get_one(headers, "Origin")) {
    const bool ours = origin() == page_origin || (serves_ == Serves::MediaOnly && std::strcmp(page_origin, kDesktopOrigin) == 0);
    if (!ours) return false;
  }
  const char* query_token = query ? static_cast<const char*>(g_hash_table_lookup(query, "token")) : nullptr;
  if (same_secret(token_, query_token)) {
    // The first load brings the token in its address and gets the cookie back, so the scripts,
    // images and sockets the page asks for later need no token of their own. HttpOnly keeps the
    // cookie out of reach of page scripts.
    const std::string cookie = std::string(kCookie) + "=" + token_ + "; Path=/; HttpOnly; SameSite=Strict";
    soup_message_headers_replace(soup_server_message_get_response_headers(message), "Set-Cookie", cookie.c_str());
    return true;
  }
  const std::string from_cookie = cookie_value(soup_message_headers_get_one(headers, "Cookie"), kCookie);
  return !from_cookie.empty() && same_secret(token_, from_cookie.c_str());
}

// Returns the status to refuse with, or 0 to let the request go on. It is asked only after guard
// has accepted the request.
int LoopbackServer::refusal(SoupServerMessage* message, GHashTable* query) const {
  SoupMessageHeaders* headers = soup_server_message_get_request_headers(message);
  switch (soup_message_headers_get_encoding(headers)) {
    case SOUP_ENCODING_NONE: break;
    case SOUP_ENCODING_CONTENT_LENGTH:
      // The length is signed, so the cast also turns a negative one into a number far above the
      // limit.
      if (static_cast<std::uint64_t>(soup_message_headers_get_content_length(headers)) > kMaxRequestBody) return 413;
      break;
    default: return 413;  // a body of no stated length
  }
  // The socket's label is what grants a page its window's permissions.
  const char* window = query ? static_cast<const char*>(g_hash_table_lookup(query, "window")) : nullptr;
  const bool socket = std::strcmp(soup_server_message_get_uri(message) ? g_uri_get_path(soup_server_message_get_uri(message)) : "", "/ipc") == 0;
  // Only a label that is given and unknown is refused. A socket request without one passes, and
  // open_socket then uses "main".
  if (socket && window && !runtime_.context().is_window_label(window)) return 403;
  return 0;
}

// Runs once the headers are in, before libsoup reads a body: a refused
// request keeps none of its body and its connection ends with the answer.
void LoopbackServer::on_headers(SoupServer*, SoupServerMessage* message, const char*, GHashTable* query,
                                gpointer self_pointer) {
  auto* self = static_cast<LoopbackServer*>(self_pointer);
  const int status = self->guard(message, query) ? self->refusal(message, query) : 403;
  // With no status set, libsoup goes on to read the body and then calls on_request.
  if (status == 0) return;
  soup_message_body_set_accumulate(soup_server_message_get_request_body(message), FALSE);
  soup_message_headers_replace(soup_server_message_get_response_headers(message), "Connection", "close");
  answer_status(message, status);
}

// Chooses the handler by path, and the order matters. The socket comes before the method test,
// media is offered by both kinds of server, and everything after the Serves check belongs to the
// full server alone.
void LoopbackServer::on_request(SoupServer*, SoupServerMessage* message, const char* path, GHashTable*,
                                gpointer self_pointer) {
  auto* self = static_cast<LoopbackServer*>(self_pointer);
  const std::string_view method = soup_server_message_get_method(message);
  const std::string request_path = path ? path : "/";
  if (request_path == "/ipc" && self->serves_ == Serves::Everything) {
    self->upgrade(message);
    return;
  }
  if (method != "GET" && method != "HEAD") {
    answer_status(message, 405);
    return;
  }
  if (request_path.rfind("/asset/", 0) == 0) {
    // Skips the 7 characters of "/asset/" and leaves the rest encoded: "/asset/%2Fhome%2Fa.wav"
    // passes on "%2Fhome%2Fa.wav".
    self->serve_media(message, request_path.c_str() + 7);
    return;
  }
  if (self->serves_ != Serves::Everything) {
    answer_status(message, 404);
    return;
  }
  if (request_path.rfind("/bulk/", 0) == 0) {
    // A HEAD would use up the answer without carrying it.
    if (method == "GET") self->serve_bulk(message, request_path.substr(6));
    else answer_status(message, 405);
    return;
  }
  self->serve_page(message, request_path.c_str());
}

void LoopbackServer::serve_page(SoupServerMessage* message, const char* path) {
  gchar* decoded = g_uri_unescape_string(path, nullptr);
  // Decoding gives null for a broken escape such as "%zz"; the name is then empty and the answer
  // is 404.
  const std::string clean = decoded ? decoded : "";
  g_free(decoded);
  // The decoded form has to be tested as well, since "/%2e%2e/x" shows its ".." only after
  // decoding.
  if (clean.empty() || has_dot_dot_segment(clean) || has_dot_dot_segment(path)) {
    answer_status(message, 404);
    return;
  }
  const Asset* asset = runtime_.context().resolve_asset(clean);
  if (!asset) {
    answer_status(message, 404);
    return;
  }
  const std::string body = decompress(*asset);
  SoupMessageHeaders* headers = soup_server_message_get_response_headers(message);
  if (asset->mime == "text/html") {
    // The policy is built anew for each HTML answer, with this server's origin written into it,
    // and no-store keeps the browser from reusing a page with an earlier one.
    soup_message_headers_replace(headers, "Content-Security-Policy", security_policy().c_str());
    soup_message_headers_replace(headers, "Cache-Control", "no-store");
  }
  soup_message_headers_replace(headers, "X-Content-Type-Options", "nosniff");
  soup_server_message_set_status(message, 200, nullptr);
  const std::string mime(asset->mime);
  // The body is a local string and libsoup writes the answer after this function has returned, so
  // it must be copied.
  soup_server_message_set_response(message, mime.c_str(), SOUP_MEMORY_COPY, body.data(), body.size());
}

// Answers with a text the runtime stored under `name`. take gives it out for one request, so
// asking again for the same name ends in 404.
void LoopbackServer::serve_bulk(SoupServerMessage* message, const std::string& name) {
  std::optional<std::string> answer = runtime_.bulk_answers().take(name);
  if (!answer) {
    answer_status(message, 404);
    return;
  }
  SoupMessageHeaders* headers = soup_server_message_get_response_headers(message);
  soup_message_headers_replace(headers, "Cache-Control", "no-store");
  soup_message_headers_replace(headers, "X-Content-Type-Options", "nosniff");
  soup_server_message_set_status(message, 200, nullptr);
  // The body is handed over, not copied, and freed once written.
  auto* body = new std::string(std::move(*answer));
  GBytes* bytes = g_bytes_new_with_free_func(body->data(), body->size(),
                                             +[](gpointer text) { delete static_cast<std::string*>(text); }, body);
  SoupMessageBody* response = soup_server_message_get_response_body(message);
  // The body is appended by hand instead of through soup_server_message_set_response, so the
  // content type and the framing have to be set here too.
  soup_message_headers_replace(headers, "Content-Type", "application/json");
  soup_message_headers_set_encoding(headers, SOUP_ENCODING_CONTENT_LENGTH);
  soup_message_body_append_bytes(response, bytes);
  // The response body keeps its own reference, which is the one that frees the string in the end.
  g_bytes_unref(bytes);
  soup_message_body_complete(response);
}

// Lets answer_media decide on status, headers and byte range, and then sends that range from a
// memory mapping, so a large file is not read into the heap.
void LoopbackServer::serve_media(SoupServerMessage* message, const char* encoded_path) {
  SoupMessageHeaders* request_headers = soup_server_message_get_request_headers(message);
  const char* range = soup_message_headers_get_one(request_headers, "Range");
  const MediaResponse answer = answer_media(runtime_.app().media_scope(), encoded_path,
                                            range ? std::optional<std::string_view>(range) : std::nullopt);
  SoupMessageHeaders* headers = soup_server_message_get_response_headers(message);
  // The buffer engine of the desktop page reads loops with fetch.
  allow_desktop_page(message);
  // Our own framing: libsoup must not add its own range handling.
  soup_message_headers_set_encoding(headers, SOUP_ENCODING_CONTENT_LENGTH);
  for (const auto& [name, value] : answer.headers) {
    // libsoup works out this header from the length of the body appended below.
    if (name != "Content-Length") soup_message_headers_replace(headers, name.c_str(), value.c_str());
  }
  if (answer.status != 200 && answer.status != 206) {
    answer_status(message, answer.status);
    return;
  }
  GError* error = nullptr;
  // An answer without bytes needs no mapping. Otherwise the open descriptor is mapped and not the
  // path, so the bytes come from the file the answer was made for, even if its name has since been
  // given to another.
  GMappedFile* mapped = answer.length ? g_mapped_file_new_from_fd(answer.file->fd(), FALSE, &error) : nullptr;
  if (answer.length && !mapped) {
    if (error) g_error_free(error);
    answer_status(message, 404);
    return;
  }
  soup_server_message_set_status(message, answer.status, nullptr);
  SoupMessageBody* body = soup_server_message_get_response_body(message);
  if (mapped) {
    GBytes* whole = g_mapped_file_get_bytes(mapped);
    g_mapped_file_unref(mapped);
    // The mapping has the file's size at this moment, which may be less than when the range was
    // worked out. An offset of 100 and a length of 50 need at least 150 mapped bytes.
    if (answer.offset + answer.length <= g_bytes_get_size(whole)) {
      // This is a view into the mapping, not a copy. It holds a reference to the whole, so the
      // mapping lasts until the body has been written.
      GBytes* part = g_bytes_new_from_bytes(whole, answer.offset, answer.length);
      soup_message_body_append_bytes(body, part);
      g_bytes_unref(part);
    }
    g_bytes_unref(whole);
  }
  soup_message_body_complete(body);
}

void LoopbackServer::upgrade(SoupServerMessage* message) {
  // No extensions: compressing frames on loopback only costs time (a whole
  // catalogue read is tens of megabytes), and the limit reads frames as sent.
  if (!soup_websocket_server_process_handshake(message, origin().c_str(), nullptr, nullptr, nullptr)) return;
  // The connection can be taken over only after the answer that switches protocols has gone out,
  // and this signal is sent once it has.
  g_signal_connect(message, "wrote-informational", G_CALLBACK(+[](SoupServerMessage* upgraded, gpointer self) {
                     static_cast<LoopbackServer*>(self)->open_socket(upgraded);
                   }),
                   this);
}

// Turns an accepted handshake into a page of the runtime. All that is needed from the message is
// read or referenced before its connection is stolen.
void LoopbackServer::open_socket(SoupServerMessage* message) {
  // The headers' guard has refused any other label already.
  std::string label = "main";
  bool fetches_bulk = false;
  GUri* uri = g_uri_ref(soup_server_message_get_uri(message));
  if (const char* query = g_uri_get_query(uri)) {
    GHashTable* params = soup_form_decode(query);
    const char* window = static_cast<const char*>(g_hash_table_lookup(params, "window"));
    if (window) label = window;
    const char* bulk = static_cast<const char*>(g_hash_table_lookup(params, "bulk"));
    fetches_bulk = bulk && std::strcmp(bulk, "1") == 0;
    g_hash_table_unref(params);
  }
  const char* origin_header = soup_message_headers_get_one(soup_server_message_get_request_headers(message), "Origin");
  const std::string page_origin = origin_header ? origin_header : "";
  GSocket* socket = soup_server_message_get_socket(message);
  if (socket) g_object_ref(socket);
  // From here on the HTTP server has let go of the connection and `stolen` is owned here; the
  // binding created below takes it over and releases it.
  GIOStream* stolen = soup_server_message_steal_connection(message);
  if (!stolen) {
    if (socket) g_object_unref(socket);
    g_uri_unref(uri);
    return;
  }

  // The limit is told which connection to close once that connection exists.
  auto closes = std::make_shared<SoupWebsocketConnection*>(nullptr);
  GInputStream* input = limited_message_input(g_io_stream_get_input_stream(stolen), kMaxIncomingMessage, [closes] {
    if (*closes) close_for_a_message_too_large(*closes);
  });
  // Only the input goes through the limit; output is written straight to the connection's own
  // stream.
  GIOStream* limited = g_simple_io_stream_new(input, g_io_stream_get_output_stream(stolen));
  g_object_unref(input);
  SoupWebsocketConnection* connection = soup_websocket_connection_new(
      limited, uri, SOUP_WEBSOCKET_CONNECTION_SERVER, page_origin.empty() ? nullptr : page_origin.c_str(), nullptr, nullptr);
  g_object_unref(limited);
  g_uri_unref(uri);
  *closes = connection;
  // libsoup checks single frames against its own, much smaller default, which would refuse
  // messages the filter allows. The same value in both places leaves the decision to the filter.
  soup_websocket_connection_set_max_incoming_payload_size(connection, kMaxIncomingMessage);
  // An interval of 0 turns off libsoup's regular pings.
  soup_websocket_connection_set_keepalive_interval(connection, 0);

  auto page = std::make_shared<SocketPage>(label, connection, socket, fetches_bulk);
  if (socket) g_object_unref(socket);
  // The list stores a weak pointer, so it does not keep the page alive; the binding does, until
  // the connection closes.
  pages_.push_back(page);
  runtime_.attach(page);
  auto* binding = new SocketBinding{this, &runtime_, page, stolen, closes};
  g_signal_connect_data(
      connection, "message",
      G_CALLBACK(+[](SoupWebsocketConnection*, gint type, GBytes* bytes, gpointer data) {
        auto* b = static_cast<SocketBinding*>(data);
        // Binary messages are ignored; the runtime is given text only.
        if (type != SOUP_WEBSOCKET_DATA_TEXT) return;
        gsize size = 0;
        const auto* text = static_cast<const char*>(g_bytes_get_data(bytes, &size));
        // The view points into the bytes of this signal and is valid only until the handler
        // returns.
        b->runtime->receive(b->page, std::string_view(text, size));
      }),
      binding, nullptr, GConnectFlags(0));
  g_signal_connect_data(
      connection, "closed",
      G_CALLBACK(+[](SoupWebsocketConnection*, gpointer data) {
        auto* b = static_cast<SocketBinding*>(data);
        // The runtime lets go of the page first, while the binding still keeps it alive, because
        // detach is given a bare pointer.
        b->runtime->detach(b->page.get());
        // The sweep also removes entries whose page has already gone.
        std::erase_if(b->server->pages_, [&](const std::weak_ptr<Page>& p) {
          auto locked = p.lock();
          return !locked || locked.get() == b->page.get();
        });
        // The page holds a reference to the connection, and the connection owns this binding
        // through its handler. Without the reset the two would keep each other alive.
        b->page.reset();
        // The socket itself: the filtered stream over it closes only its halves.
        g_io_stream_close(b->connection_stream, nullptr, nullptr);
      }),
      binding, +[](gpointer data, GClosure*) { delete static_cast<SocketBinding*>(data); }, GConnectFlags(0));
  // The page's own reference now keeps the connection alive, so the one from its creation is
  // dropped.
  g_object_unref(connection);
}

}  // namespace quillmar::framework
