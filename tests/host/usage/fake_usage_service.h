#pragma once
// A stand-in for the usage service on 127.0.0.1: answers every request with a
// chosen status after an optional pause and an optional action, and keeps
// what it received.
#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace quillmar::usage::testing {

struct ReceivedRequest {
  std::string head;  // request line and headers
  std::string body;
};

class FakeUsageService {
 public:
  FakeUsageService();
  ~FakeUsageService();

  // "http://127.0.0.1:{port}"
  std::string address() const;

  int status = 204;
  std::string reason = "No Content";
  std::chrono::milliseconds pause{0};
  // Runs once the request is read, before the answer goes back.
  std::function<void()> before_answer;

  std::vector<ReceivedRequest> received() const;

 private:
  void serve();

  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stopping_{false};
  mutable std::mutex mutex_;
  std::vector<ReceivedRequest> received_;
  std::thread thread_;
};

}  // namespace quillmar::usage::testing
