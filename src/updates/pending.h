#pragma once
// The last update a check found, shared by the check and the install.
#include <mutex>
#include <optional>

#include "framework/updater/updater.h"

namespace quillmar::updates {

class PendingUpdate {
 public:
  // Any thread; each call holds the lock for the copy alone.
  void set(std::optional<framework::updater::Update> update);
  std::optional<framework::updater::Update> get() const;

 private:
  mutable std::mutex mutex_;
  std::optional<framework::updater::Update> update_;
};

// The process's one slot.
PendingUpdate& pending_update();

}  // namespace quillmar::updates
