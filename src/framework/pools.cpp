#include "framework/pools.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "framework/log.h"

namespace quillmar::framework {
namespace {

// A fixed set of threads taking tasks in order. Threads are detached: the
// process ends without waiting for work that is still running.
class Pool {
 public:
  explicit Pool(unsigned threads) {
    for (unsigned i = 0; i < threads; ++i) std::thread([this] { work(); }).detach();
  }

  void push(std::function<void()> task) {
    {
      std::lock_guard lock(mutex_);
      tasks_.push_back(std::move(task));
    }
    ready_.notify_one();
  }

 private:
  void work() {
    for (;;) {
      std::function<void()> task;
      {
        std::unique_lock lock(mutex_);
        ready_.wait(lock, [this] { return !tasks_.empty(); });
        task = std::move(tasks_.front());
        tasks_.pop_front();
      }
      try {
        task();
      } catch (const std::exception& e) {
        log::error(log::kRoot, std::string("panic: task failed: ") + e.what());
      }
    }
  }

  std::mutex mutex_;
  std::condition_variable ready_;
  std::deque<std::function<void()>> tasks_;
};

unsigned cores() { return std::max(2u, std::thread::hardware_concurrency()); }

}  // namespace

// The pools live as long as the process: their threads may still wait on them
// while static objects are destroyed at exit.
void run_on_workers(std::function<void()> task) {
  static Pool* pool = new Pool(cores());
  pool->push(std::move(task));
}

void run_on_database_pool(std::function<void()> task) {
  static Pool* pool = new Pool(cores());
  pool->push(std::move(task));
}

// Blocking file work mostly waits on the disk, so it gets more threads than
// there are cores, but a fixed number.
unsigned file_pool_threads() { return std::max(8u, cores() * 2); }

void run_on_file_pool(std::function<void()> task) {
  static Pool* pool = new Pool(file_pool_threads());
  pool->push(std::move(task));
}

}  // namespace quillmar::framework
