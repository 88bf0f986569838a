#include "framework/database/pool.h"

namespace quillmar::framework::database {
namespace {

// Idle connections kept for reuse; more are opened when requests pile up and
// closed again when they come back.
constexpr std::size_t kIdleKept = 8;

}  // namespace

Pool::Lease::~Lease() {
  if (!connection_) return;
  connection_->end_open_transaction();
  connection_->release_cache();
  pool_->give_back(std::move(connection_));
}

Pool::Lease Pool::lease() {
  {
    std::lock_guard lock(mutex_);
    if (!idle_.empty()) {
      auto connection = std::move(idle_.back());
      idle_.pop_back();
      return Lease(shared_from_this(), std::move(connection));
    }
  }
  return Lease(shared_from_this(), Connection::open(path_));
}

void Pool::close() {
  std::vector<std::unique_ptr<Connection>> closing;
  std::lock_guard lock(mutex_);
  closed_ = true;
  closing.swap(idle_);
}

void Pool::give_back(std::unique_ptr<Connection> connection) {
  std::lock_guard lock(mutex_);
  if (!closed_ && idle_.size() < kIdleKept) idle_.push_back(std::move(connection));
}

}  // namespace quillmar::framework::database
