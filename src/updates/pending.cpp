/*
 * Holds one optional update behind a mutex; set replaces it whole and get copies it out, so
 * callers never hold a reference into the slot.
 */
#include "updates/pending.h"

namespace quillmar::updates {

void PendingUpdate::set(std::optional<framework::updater::Update> update) {
  std::lock_guard hold(mutex_);
  update_ = std::move(update);
}

std::optional<framework::updater::Update> PendingUpdate::get() const {
  std::lock_guard hold(mutex_);
  return update_;
}

PendingUpdate& pending_update() {
  static PendingUpdate slot;
  return slot;
}

}  // namespace quillmar::updates
