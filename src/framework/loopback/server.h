#pragma once
// The loopback HTTP endpoint: 127.0.0.1 only, a random token per launch (in
// the printed address, then a cookie), Host and Origin checked on every
// request and WebSocket before any body is read, anything else 403. In both
// shells it serves local media under "/asset/"; in the browser shell also the
// embedded pages, the command WebSocket at "/ipc" and large answers, once
// each, under "/bulk/NAME" (the desktop pages take theirs from their own
// scheme).
#include <libsoup/soup.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "framework/runtime.h"

namespace quillmar::framework {

// Requests carry no bodies of any size here; a body past this is refused
// before it is read.
inline constexpr std::uint64_t kMaxRequestBody = 64 * 1024;
// A page's largest request is a bulk insert of 30,000 bound values; a message
// past this, in one frame or in fragments, closes the connection.
inline constexpr std::uint64_t kMaxIncomingMessage = 64ull * 1024 * 1024;
// Answers a page has not read yet: room for a few whole-catalogue reads in
// flight at once. Past it the page is not reading, and its connection is
// closed and its answers let go.
inline constexpr std::uint64_t kMaxUnsentOutput = 256ull * 1024 * 1024;

class LoopbackServer {
 public:
  enum class Serves { MediaOnly, Everything };

  LoopbackServer(Runtime& runtime, Serves serves);
  ~LoopbackServer();
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  // Binds 127.0.0.1 on `port` (0: any free port). Throws std::runtime_error
  // with the system's text when the port cannot be bound.
  void listen(unsigned port);

  unsigned port() const { return port_; }
  const std::string& token() const { return token_; }
  std::string origin() const { return "http://127.0.0.1:" + std::to_string(port_); }
  // The policy for pages, with the media origin filled in.
  std::string security_policy() const;

  // Pages connected over the WebSocket, for the browser shell's windows.
  using PageVisitor = std::function<void(const std::shared_ptr<Page>&)>;
  void for_each_page(const PageVisitor& visit) const;

 private:
  // Every route goes through add_route, so the guard runs on its headers
  // before anything else of the request is read.
  void add_route(const char* path, SoupServerCallback handler);
  static void on_headers(SoupServer*, SoupServerMessage* message, const char* path, GHashTable* query,
                         gpointer self);
  static void on_request(SoupServer*, SoupServerMessage* message, const char* path, GHashTable* query,
                         gpointer self);
  // Answers the WebSocket handshake at "/ipc"; once the answer is written the
  // connection becomes a page's socket, read through the message limit.
  void upgrade(SoupServerMessage* message);
  void open_socket(SoupServerMessage* message);
  // True when the request is this launch's own: Host is our address, any
  // Origin is ours, and the token comes in the query (then set as the cookie)
  // or the cookie. Reads headers only.
  bool guard(SoupServerMessage* message, GHashTable* query);
  // Why a request this guard let through is still refused before its body
  // is read (a body too large, a window that does not exist); 0 when none.
  int refusal(SoupServerMessage* message, GHashTable* query) const;
  void serve_media(SoupServerMessage* message, const char* path);
  // One large answer, once, under its name: 404 when unknown, taken or expired.
  void serve_bulk(SoupServerMessage* message, const std::string& name);
  void serve_page(SoupServerMessage* message, const char* path);

  Runtime& runtime_;
  Serves serves_;
  SoupServer* server_ = nullptr;
  unsigned port_ = 0;
  std::string token_;
  std::vector<std::weak_ptr<Page>> pages_;
};

}  // namespace quillmar::framework
