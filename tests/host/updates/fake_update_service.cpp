/*
 * Runs a small HTTP server on a loopback port in its own thread, one connection at a time. It
 * reads a request up to the blank line, records the request line, and sends the route stored for
 * that path, or a 404 if there is none. Tests set routes and read requests from their own thread,
 * so both are guarded by mutex_.
 */
#include "fake_update_service.h"

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "support/loopback_listener.h"

namespace quillmar::updates::testing {

FakeUpdateService::FakeUpdateService() {
  const auto listener = quillmar::testing::listen_on_loopback("the fake update service");
  listener_ = listener.fd;
  port_ = listener.port;
  thread_ = std::thread([this] { serve(); });
}

FakeUpdateService::~FakeUpdateService() {
  stopping_ = true;
  // Joined before the socket is closed, so the loop can't poll or accept on a closed descriptor.
  thread_.join();
  ::close(listener_);
}

std::string FakeUpdateService::address() const { return "http://127.0.0.1:" + std::to_string(port_); }

void FakeUpdateService::route(const std::string& path, Route route) {
  std::lock_guard hold(mutex_);
  routes_[path] = std::move(route);
}

std::vector<std::string> FakeUpdateService::requests() const {
  std::lock_guard hold(mutex_);
  return requests_;
}

void FakeUpdateService::serve() {
  while (!stopping_) {
    pollfd waiting{listener_, POLLIN, 0};
    // The 50 ms timeout lets an idle loop notice stopping_.
    if (::poll(&waiting, 1, 50) <= 0) continue;
    const int client = ::accept(listener_, nullptr, nullptr);
    if (client < 0) continue;
    answer(client);
    ::close(client);
  }
}

void FakeUpdateService::answer(int client) {
  std::string head;
  char buffer[4096];
  while (head.find("\r\n\r\n") == std::string::npos) {
    const ssize_t got = ::recv(client, buffer, sizeof buffer, 0);
    if (got <= 0) return;
    head.append(buffer, static_cast<std::size_t>(got));
  }
  const std::string line = head.substr(0, head.find("\r\n"));
  const auto space = line.find(' ');
  // Takes what lies between the first and last space: "/a?first=1" from "GET /a?first=1 HTTP/1.1".
  const std::string target = line.substr(space + 1, line.rfind(' ') - space - 1);
  Route route{404, "", {}, true, std::nullopt};
  {
    // The route is copied under the lock, so a slow client doesn't block the test's thread.
    std::lock_guard hold(mutex_);
    requests_.push_back(line.substr(0, line.rfind(' ')));
    const auto found = routes_.find(target.substr(0, target.find('?')));
    if (found != routes_.end()) route = found->second;
  }
  std::string answer = "HTTP/1.1 " + std::to_string(route.status) + " Answer\r\nConnection: close\r\n";
  // Gives the full size even when cut_after sends less, which is how the client notices a broken
  // transfer.
  if (route.send_length) answer += "Content-Length: " + std::to_string(route.body.size()) + "\r\n";
  for (const auto& header : route.headers) answer += header + "\r\n";
  answer += "\r\n";
  answer += route.cut_after ? route.body.substr(0, *route.cut_after) : route.body;
  std::size_t sent = 0;
  while (sent < answer.size()) {
    // MSG_NOSIGNAL turns a client that hung up into an error here instead of a SIGPIPE that would
    // end the test program.
    const ssize_t put = ::send(client, answer.data() + sent, answer.size() - sent, MSG_NOSIGNAL);
    if (put <= 0) return;
    sent += static_cast<std::size_t>(put);
  }
}

}  // namespace quillmar::updates::testing
