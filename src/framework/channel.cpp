/*
 * Numbers messages from an atomic counter as they go to the sink, so the end marker carries the
 * next unused index: after messages 0, 1 and 2 it says 3.
 */
#include "framework/channel.h"

namespace quillmar::framework {

ProgressChannel::ProgressChannel(std::string id, std::function<void(const Json&)> sink)
    : id_(std::move(id)), sink_(std::move(sink)) {}

void ProgressChannel::send(const Json& message) {
  if (ended_) return;
  const auto index = next_++;
  sink_(Json{{"channel", id_}, {"index", index}, {"message", message}});
}

void ProgressChannel::end() {
  // The exchange lets a single caller through, even when two threads end the channel together.
  if (ended_.exchange(true)) return;
  sink_(Json{{"channel", id_}, {"end", next_.load()}});
}

}  // namespace quillmar::framework
