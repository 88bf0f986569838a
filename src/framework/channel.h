#pragma once
// A progress channel handed to one command call: messages numbered from 0,
// then an end marker carrying the count. Safe to use from any thread.
#include <atomic>
#include <functional>
#include <string>

#include "framework/json.h"

namespace quillmar::framework {

class ProgressChannel {
 public:
  // `sink` receives the wire messages {channel, index, message} and {channel, end}.
  ProgressChannel(std::string id, std::function<void(const Json&)> sink);

  const std::string& id() const { return id_; }
  void send(const Json& message);
  // Sends the end marker once; later sends are dropped.
  void end();

 private:
  std::string id_;
  std::function<void(const Json&)> sink_;
  std::atomic<std::uint64_t> next_{0};
  std::atomic<bool> ended_{false};
};

}  // namespace quillmar::framework
