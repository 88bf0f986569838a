#pragma once
// Large answers wait here for their page to fetch them: each under a name of
// 128 random bits, handed out once, and dropped when fetched or when its time
// runs out unfetched, so an answer costs the host its own size only while it
// waits. Any thread.
#include <chrono>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace quillmar::framework {

class BulkAnswers {
 public:
  explicit BulkAnswers(std::chrono::milliseconds lifetime = std::chrono::seconds(30));
  BulkAnswers(const BulkAnswers&) = delete;
  BulkAnswers& operator=(const BulkAnswers&) = delete;

  // Keeps `body` and answers its name (32 lowercase hex digits). Schedules its
  // drop on the default main context. Throws std::runtime_error when the
  // system has no randomness.
  std::string put(std::string body);
  // The body kept under `name`, removed; nothing when unknown, already taken
  // or expired.
  std::optional<std::string> take(const std::string& name);
  // How many bodies are waiting.
  std::size_t waiting() const;

 private:
  struct Entry {
    std::string body;
    std::chrono::steady_clock::time_point expires;
  };
  struct State {
    std::mutex mutex;
    std::map<std::string, Entry, std::less<>> entries;
    void drop_expired(std::chrono::steady_clock::time_point now);
  };

  std::chrono::milliseconds lifetime_;
  // Shared with the drop timers, which may outlive the store.
  std::shared_ptr<State> state_;
};

}  // namespace quillmar::framework
