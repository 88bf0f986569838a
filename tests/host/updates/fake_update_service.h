#pragma once
// A stand-in update service on 127.0.0.1: answers each path (the query left
// off) as its route says and keeps the request lines it received.
#include <atomic>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace quillmar::updates::testing {

struct Route {
  int status = 200;
  std::string body;
  std::vector<std::string> headers;  // "Name: value"
  bool send_length = true;           // else the body ends when the connection closes
  std::optional<std::size_t> cut_after;  // bytes of the body sent before hanging up
};

class FakeUpdateService {
 public:
  FakeUpdateService();
  ~FakeUpdateService();

  // "http://127.0.0.1:{port}"
  std::string address() const;
  void route(const std::string& path, Route route);
  // "GET /update/linux/x86_64/1.3.3?first=1" and so on, in order.
  std::vector<std::string> requests() const;

 private:
  void serve();
  void answer(int client);

  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stopping_{false};
  mutable std::mutex mutex_;
  std::map<std::string, Route> routes_;
  std::vector<std::string> requests_;
  std::thread thread_;
};

}  // namespace quillmar::updates::testing
