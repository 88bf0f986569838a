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

// A set of threads taking tasks in order. Threads are detached: the process
// ends without waiting for work that is still running. A pool may grow past
// its first threads, up to `most`, when a task comes while every thread is
// busy, so that a few long tasks cannot hold up the quick ones behind them.
class Pool {
 public:
  explicit Pool(unsigned threads, unsigned most = 0) : most_(std::max(threads, most)) {
    std::lock_guard lock(mutex_);
    for (unsigned i = 0; i < threads; ++i) start_thread();
  }

  void push(std::function<void()> task) {
    {
      std::lock_guard lock(mutex_);
      tasks_.push_back(std::move(task));
      if (tasks_.size() > idle_ && threads_ < most_) start_thread();
    }
    ready_.notify_one();
  }

 private:
  // Called with mutex_ held.
  void start_thread() {
    ++threads_;
    std::thread([this] { work(); }).detach();
  }

  void work() {
    for (;;) {
      std::function<void()> task;
      {
        std::unique_lock lock(mutex_);
        ++idle_;
        ready_.wait(lock, [this] { return !tasks_.empty(); });
        --idle_;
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

  const unsigned most_;
  std::mutex mutex_;
  std::condition_variable ready_;
  std::deque<std::function<void()>> tasks_;
  unsigned threads_ = 0;
  unsigned idle_ = 0;
};

unsigned cores() { return std::max(2u, std::thread::hardware_concurrency()); }

}  // namespace

// The pools live as long as the process: their threads may still wait on them
// while static objects are destroyed at exit.
void run_on_workers(std::function<void()> task) {
  static Pool* pool = new Pool(cores());
  pool->push(std::move(task));
}

// A statement of a page may run for long (up to its time bound); the
// database pool grows so that others are still served meanwhile, each on a
// connection of its own.
constexpr unsigned kMostDatabaseThreads = 64;

void run_on_database_pool(std::function<void()> task) {
  static Pool* pool = new Pool(cores(), kMostDatabaseThreads);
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
