/*
 * Counts events into the list that the consent state selects and later deducts the counts a report
 * carried. Both directions match entries with same_event, so day, name and props together form the
 * key. Callers pass a record they are changing under change_usage's lock; nothing here locks or
 * saves.
 */
#include "usage/events.h"

#include <algorithm>
#include <limits>

namespace quillmar::usage {
namespace {

bool same_event(const QueuedEvent& event, const std::string& day, const std::string& name,
                const framework::Json& props) {
  return event.day == day && event.name == name && event.props == props;
}

}  // namespace

void push(Stored& stored, const std::string& day, const std::string& name, const framework::Json& props) {
  // An empty optional is not equal to false, so the unanswered state passes this test.
  if (stored.consent == false) return;
  const bool before_answer = !stored.consent.has_value();
  auto& target = before_answer ? stored.pending : stored.queue;
  const auto found = std::find_if(target.begin(), target.end(),
                                  [&](const QueuedEvent& event) { return same_event(event, day, name, props); });
  if (found != target.end()) {
    // At the 32-bit maximum the count stays put instead of wrapping to 0.
    if (found->n < std::numeric_limits<std::uint32_t>::max()) ++found->n;
    return;
  }
  // Tested after the search, so repeats of held events still count when the list is full.
  if (before_answer && target.size() >= kPendingLimit) return;
  target.push_back(QueuedEvent{day, name, props, 1});
  if (!before_answer) trim_queue(stored);
}

void trim_queue(Stored& stored) {
  auto& queue = stored.queue;
  // With 1,003 entries the first 3 go.
  if (queue.size() > kQueueLimit) queue.erase(queue.begin(), queue.end() - kQueueLimit);
}

void subtract_sent(Stored& stored, const std::vector<QueuedEvent>& sent) {
  for (const auto& event : sent) {
    std::uint32_t left = event.n;
    for (auto& queued : stored.queue) {
      if (left == 0) break;
      if (!same_event(queued, event.day, event.name, event.props)) continue;
      // Equal entries can share a sent count: 5 sent against entries of 3 and 4 leaves 0 and 2.
      const std::uint32_t taken = std::min(left, queued.n);
      queued.n -= taken;
      left -= taken;
    }
  }
  std::erase_if(stored.queue, [](const QueuedEvent& queued) { return queued.n == 0; });
}

}  // namespace quillmar::usage
