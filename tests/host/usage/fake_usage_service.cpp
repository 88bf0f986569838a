/*
 * Answers HTTP requests on a loopback port from one background thread, one connection at a time.
 * For each, serve reads the request, stores it under the mutex, waits out the pause, runs the
 * action and then sends the status. Tests read the stored requests through received, which copies
 * them under the same mutex. The status, reason, pause and action have no lock, so set them before
 * sending a request.
 */
#include "fake_usage_service.h"

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "support/loopback_listener.h"

namespace quillmar::usage::testing {
namespace {

std::size_t content_length(const std::string& head) {
  // The match is case-sensitive, and 18 is the length of the searched text. Without the header the
  // body counts as empty.
  const auto at = head.find("\r\nContent-Length: ");
  return at == std::string::npos ? 0 : std::stoul(head.substr(at + 18));
}

}  // namespace

FakeUsageService::FakeUsageService() {
  const auto listener = quillmar::testing::listen_on_loopback("the fake usage service");
  listener_ = listener.fd;
  port_ = listener.port;
  // Started last, because serve uses the listener at once.
  thread_ = std::thread([this] { serve(); });
}

FakeUsageService::~FakeUsageService() {
  stopping_ = true;
  // The listener is closed only after the join, so the loop never polls a closed descriptor.
  thread_.join();
  ::close(listener_);
}

std::string FakeUsageService::address() const { return "http://127.0.0.1:" + std::to_string(port_); }

std::vector<ReceivedRequest> FakeUsageService::received() const {
  std::lock_guard hold(mutex_);
  return received_;
}

void FakeUsageService::serve() {
  while (!stopping_) {
    pollfd waiting{listener_, POLLIN, 0};
    // The short timeout lets an idle loop notice stopping_.
    if (::poll(&waiting, 1, 50) <= 0) continue;
    const int client = ::accept(listener_, nullptr, nullptr);
    if (client < 0) continue;
    std::string data;
    char buffer[4096];
    std::size_t head_end = std::string::npos;
    while (true) {
      head_end = data.find("\r\n\r\n");
      // A body may arrive in later pieces, so reading goes on until the head, the 4-byte separator
      // and the announced length are all there.
      if (head_end != std::string::npos && data.size() >= head_end + 4 + content_length(data.substr(0, head_end))) {
        break;
      }
      const ssize_t got = ::recv(client, buffer, sizeof buffer, 0);
      if (got <= 0) break;
      data.append(buffer, static_cast<std::size_t>(got));
    }
    if (head_end != std::string::npos) {
      std::lock_guard hold(mutex_);
      received_.push_back({data.substr(0, head_end), data.substr(head_end + 4)});
    }
    // Waits in short steps so that a long pause doesn't hold up the destructor.
    const auto until = std::chrono::steady_clock::now() + pause;
    while (!stopping_ && std::chrono::steady_clock::now() < until) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    // Runs without the mutex held, so the action may call received itself.
    if (before_answer) before_answer();
    const std::string answer = "HTTP/1.1 " + std::to_string(status) + " " + reason +
                               "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
    ::send(client, answer.data(), answer.size(), MSG_NOSIGNAL);
    ::close(client);
  }
}

}  // namespace quillmar::usage::testing
