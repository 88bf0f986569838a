/*
 * put() files a body under a random name with a deadline and take() moves it out, both holding the
 * one mutex in State. Expired entries leave at three points: on each put, on each take, and when
 * the one-shot timer started by that put fires.
 */
#include "framework/bulk_answers.h"

#include <glib.h>

#include "framework/random_hex.h"

namespace quillmar::framework {

BulkAnswers::BulkAnswers(std::chrono::milliseconds lifetime)
    : lifetime_(lifetime), state_(std::make_shared<State>()) {}

// The caller must hold the mutex. An entry whose deadline equals `now` already counts as expired.
void BulkAnswers::State::drop_expired(std::chrono::steady_clock::time_point now) {
  std::erase_if(entries, [now](const auto& entry) { return entry.second.expires <= now; });
}

std::string BulkAnswers::put(std::string body) {
  std::string name = random_hex(16);
  const auto now = std::chrono::steady_clock::now();
  {
    std::lock_guard lock(state_->mutex);
    state_->drop_expired(now);
    state_->entries.emplace(name, Entry{std::move(body), now + lifetime_});
  }
  // The timer holds the state weakly: a store gone before it fires leaves it nothing to do.
  auto* weak = new std::weak_ptr<State>(state_);
  g_timeout_add_full(
      G_PRIORITY_DEFAULT, static_cast<guint>(lifetime_.count()) + 1,
      +[](gpointer data) -> gboolean {
        if (auto state = static_cast<std::weak_ptr<State>*>(data)->lock()) {
          std::lock_guard lock(state->mutex);
          state->drop_expired(std::chrono::steady_clock::now());
        }
        return G_SOURCE_REMOVE;
      },
      weak, +[](gpointer data) { delete static_cast<std::weak_ptr<State>*>(data); });
  return name;
}

std::optional<std::string> BulkAnswers::take(const std::string& name) {
  std::lock_guard lock(state_->mutex);
  state_->drop_expired(std::chrono::steady_clock::now());
  auto found = state_->entries.find(name);
  if (found == state_->entries.end()) return std::nullopt;
  std::string body = std::move(found->second.body);
  state_->entries.erase(found);
  return body;
}

// Drops nothing first, so a body past its deadline still counts until the next put, take or timer.
std::size_t BulkAnswers::waiting() const {
  std::lock_guard lock(state_->mutex);
  return state_->entries.size();
}

}  // namespace quillmar::framework
