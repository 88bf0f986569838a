// What a page may send over the browser shell's socket in one message: whole
// or in fragments, up to the limit it is answered; past it the connection is
// closed with "too big" and nothing more of the message is kept.
#include <arpa/inet.h>
#include <glib.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <fstream>
#include <optional>
#include <string>
#include <thread>

#include "framework/loopback/server.h"
#include "framework/runtime.h"
#include "support/temp_home.h"

namespace quillmar::framework {
namespace {

Context socket_context() {
  Context context;
  context.name = "Quillmar";
  context.version = "9.8.7";
  context.identifier = "app.quillmar.desktop";
  context.permissions = {"plugin:app|version"};
  context.window_labels = {"main", "side"};
  return context;
}

// A client speaking the WebSocket protocol by hand over a plain socket, so a
// test decides exactly how a message is cut into frames.
class RawSocketClient {
 public:
  RawSocketClient(unsigned port, const std::string& token) : fd_(::socket(AF_INET, SOCK_STREAM, 0)) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) return;
    const std::string host = "127.0.0.1:" + std::to_string(port);
    send_all("GET /ipc?token=" + token + "&window=main HTTP/1.1\r\nHost: " + host + "\r\nOrigin: http://" + host +
             "\r\nUpgrade: websocket\r\nConnection: Upgrade\r\nSec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\n"
             "Sec-WebSocket-Version: 13\r\n\r\n");
    std::string head;
    char c = 0;
    while (head.find("\r\n\r\n") == std::string::npos && ::recv(fd_, &c, 1, 0) == 1) head += c;
    upgraded_ = head.rfind("HTTP/1.1 101", 0) == 0;
  }
  ~RawSocketClient() { ::close(fd_); }

  bool upgraded() const { return upgraded_; }

  // One frame, masked with a zero key as a client must mask. False once the
  // host has stopped taking bytes.
  bool send_frame(std::uint8_t opcode, bool fin, std::string_view payload) {
    std::string frame(1, static_cast<char>((fin ? 0x80 : 0) | opcode));
    if (payload.size() < 126) {
      frame += static_cast<char>(0x80 | payload.size());
    } else if (payload.size() <= 0xFFFF) {
      frame += static_cast<char>(0x80 | 126);
      for (int shift = 8; shift >= 0; shift -= 8) frame += static_cast<char>((payload.size() >> shift) & 0xFF);
    } else {
      frame += static_cast<char>(0x80 | 127);
      for (int shift = 56; shift >= 0; shift -= 8) frame += static_cast<char>((payload.size() >> shift) & 0xFF);
    }
    frame += std::string(4, '\0');
    return send_all(frame) && send_all(payload);
  }

  struct Frame {
    std::uint8_t opcode;
    std::string payload;
  };
  // The next frame from the host; nothing once the connection has ended.
  std::optional<Frame> next_frame() {
    std::string header;
    if (!receive(header, 2)) return std::nullopt;
    std::uint64_t length = static_cast<std::uint8_t>(header[1]) & 0x7F;
    const std::size_t extended = length == 126 ? 2 : length == 127 ? 8 : 0;
    std::string bytes;
    if (extended) {
      if (!receive(bytes, extended)) return std::nullopt;
      length = 0;
      for (char b : bytes) length = (length << 8) | static_cast<std::uint8_t>(b);
    }
    std::string payload;
    if (!receive(payload, static_cast<std::size_t>(length))) return std::nullopt;
    return Frame{static_cast<std::uint8_t>(header[0] & 0x0F), std::move(payload)};
  }

  // True when the host ends the connection within ten seconds.
  bool ended() {
    timeval wait{10, 0};
    ::setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
    char sink[4096];
    for (;;) {
      const ssize_t got = ::recv(fd_, sink, sizeof sink, 0);
      if (got == 0) return true;
      if (got < 0) return errno == ECONNRESET;
    }
  }

 private:
  bool send_all(std::string_view bytes) {
    while (!bytes.empty()) {
      const ssize_t sent = ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
      if (sent <= 0) return false;
      bytes.remove_prefix(static_cast<std::size_t>(sent));
    }
    return true;
  }
  bool receive(std::string& out, std::size_t count) {
    out.resize(count);
    for (std::size_t at = 0; at < count;) {
      const ssize_t got = ::recv(fd_, out.data() + at, count - at, 0);
      if (got <= 0) return false;
      at += static_cast<std::size_t>(got);
    }
    return true;
  }

  int fd_;
  bool upgraded_ = false;
};

std::uint64_t resident_bytes() {
  std::ifstream statm("/proc/self/statm");
  std::uint64_t size = 0, resident = 0;
  statm >> size >> resident;
  return resident * static_cast<std::uint64_t>(::sysconf(_SC_PAGESIZE));
}

class SocketMessages : public ::testing::Test {
 protected:
  SocketMessages() : context_(socket_context()), runtime_(context_, home_.paths()) {
    register_framework_commands(runtime_);
    server_.listen(0);
  }

  // Runs `client` on a thread of its own while the main loop serves it; the
  // most the process's resident memory grew meanwhile.
  template <class Client>
  std::uint64_t serve_while(Client client) {
    std::atomic<bool> done = false;
    const std::uint64_t before = resident_bytes();
    std::uint64_t peak = before;
    std::thread peer([&] {
      client();
      done = true;
    });
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (!done && std::chrono::steady_clock::now() < give_up) {
      if (!g_main_context_iteration(nullptr, FALSE)) g_usleep(200);
      peak = std::max(peak, resident_bytes());
    }
    peer.join();
    return peak - before;
  }

  testing::TempHome home_;
  Context context_;
  Runtime runtime_;
  LoopbackServer server_{runtime_, LoopbackServer::Serves::Everything};
};

// A request for the version padded to exactly `bytes`.
std::string request_of(std::size_t bytes) {
  const std::string head = R"({"id":1,"cmd":"plugin:app|version","args":{"pad":")", tail = R"("}})";
  return head + std::string(bytes - head.size() - tail.size(), 'x') + tail;
}

// One whole frame exactly at the limit is the end-to-end suite's case.
TEST_F(SocketMessages, AnswerUpToTheLimitAndCloseTooBigPastIt) {
  constexpr std::size_t kSmall = 64 * 1024, kLarge = 4 * 1024 * 1024;
  struct Case {
    const char* label;
    std::size_t message_bytes;
    std::size_t fragment_bytes;  // 0: the message in one frame
    bool answered;
  } const cases[] = {
      {"large fragments exactly at the limit", kMaxIncomingMessage, kLarge, true},
      {"one frame a byte past the limit", kMaxIncomingMessage + 1, 0, false},
      {"many small fragments a byte past the limit", kMaxIncomingMessage + 1, kSmall, false},
  };
  for (const auto& c : cases) {
    std::optional<RawSocketClient::Frame> reply;
    bool ended = false;
    serve_while([&] {
      RawSocketClient client(server_.port(), server_.token());
      ASSERT_TRUE(client.upgraded()) << c.label;
      const std::string message = request_of(c.message_bytes);
      const std::size_t step = c.fragment_bytes ? c.fragment_bytes : message.size();
      for (std::size_t at = 0; at < message.size(); at += step) {
        const bool last = at + step >= message.size();
        if (!client.send_frame(at == 0 ? 0x1 : 0x0, last, std::string_view(message).substr(at, step))) break;
      }
      reply = client.next_frame();
      if (reply && reply->opcode == 0x8) {
        client.send_frame(0x8, true, reply->payload.substr(0, 2));
        ended = client.ended();
      }
    });
    ASSERT_TRUE(reply) << c.label;
    if (c.answered) {
      EXPECT_EQ(reply->opcode, 0x1) << c.label;
      EXPECT_EQ(reply->payload, R"({"id":1,"ok":"9.8.7"})") << c.label;
    } else {
      ASSERT_EQ(reply->opcode, 0x8) << c.label;
      ASSERT_GE(reply->payload.size(), 2u) << c.label;
      EXPECT_EQ((static_cast<std::uint8_t>(reply->payload[0]) << 8) | static_cast<std::uint8_t>(reply->payload[1]),
                1009)
          << c.label;
      EXPECT_EQ(reply->payload.substr(2), "message larger than 64 MiB") << c.label;
      EXPECT_TRUE(ended) << c.label;
    }
  }
}

// Past the limit the rest of the message goes nowhere: a client may go on
// sending fragments for as long as it likes without the host keeping them.
TEST_F(SocketMessages, FragmentsPastTheLimitAreNotKept) {
  std::optional<RawSocketClient::Frame> reply;
  const std::uint64_t grew = serve_while([&] {
    RawSocketClient client(server_.port(), server_.token());
    ASSERT_TRUE(client.upgraded());
    const std::string fragment(1024 * 1024, 'x');
    client.send_frame(0x1, false, R"({"id":1,"cmd":"plugin:app|version","args":{"pad":")");
    // Four times the limit, while the host has closed its side.
    for (std::uint64_t sent = 0; sent < 4 * kMaxIncomingMessage; sent += fragment.size()) {
      if (!client.send_frame(0x0, false, fragment)) break;
    }
    reply = client.next_frame();
  });
  ASSERT_TRUE(reply);
  EXPECT_EQ(reply->opcode, 0x8);
  // What libsoup gathered up to the limit, far below the four limits sent.
  EXPECT_LT(grew, 2 * kMaxIncomingMessage);
  // A fresh page is served as before.
  std::optional<RawSocketClient::Frame> answer;
  serve_while([&] {
    RawSocketClient client(server_.port(), server_.token());
    ASSERT_TRUE(client.upgraded());
    client.send_frame(0x1, true, R"({"id":2,"cmd":"plugin:app|version","args":{}})");
    answer = client.next_frame();
  });
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->payload, R"({"id":2,"ok":"9.8.7"})");
}

}  // namespace
}  // namespace quillmar::framework
