#pragma once
// The loopback HTTP endpoint: 127.0.0.1 only, a random token per launch (in
// the printed address, then a cookie), Host and Origin checked on every
// request and WebSocket, anything else 403. In both shells it serves local
// media under "/asset/" and large answers, once each, under "/bulk/NAME"; in
// the browser shell also the embedded pages and the command WebSocket at "/ipc".
#include <libsoup/soup.h>

#include <functional>
#include <memory>
#include <string>

#include "framework/runtime.h"

namespace quillmar::framework {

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
  static void on_request(SoupServer*, SoupServerMessage* message, const char* path, GHashTable* query,
                         gpointer self);
  static void on_websocket(SoupServer*, SoupServerMessage* message, const char* path,
                           SoupWebsocketConnection* connection, gpointer self);
  bool guard(SoupServerMessage* message, GHashTable* query);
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
