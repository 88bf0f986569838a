/*
 * Runs work on a second thread while the calling thread delivers what it posts. The two share a
 * mailbox under one mutex: the worker adds payloads and finally sets the finished flag, and the
 * caller swaps the queue out and delivers it with the lock released.
 */
#include "spreadsheets/pumped_work.h"

#include <glib.h>

#include <condition_variable>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>

namespace quillmar::spreadsheets {
namespace {

struct Mailbox {
  std::mutex mutex;
  std::condition_variable changed;
  std::deque<framework::Json> payloads;
  bool finished = false;
  std::exception_ptr failure;
};

}  // namespace

void run_pumping_main_context(const std::function<void(const PostEvent& post)>& work,
                              const std::function<void(const framework::Json& payload)>& deliver) {
  GMainContext* context = g_main_context_default();
  const bool pumping = g_main_context_acquire(context);
  auto box = std::make_shared<Mailbox>();
  const PostEvent post = [box, context](framework::Json payload) {
    {
      std::lock_guard lock(box->mutex);
      box->payloads.push_back(std::move(payload));
    }
    box->changed.notify_one();
    // Both signals are sent because the caller waits on the condition variable or inside the main
    // context, depending on whether it owns the context.
    g_main_context_wakeup(context);
  };
  std::thread worker([&work, &post, box, context] {
    std::exception_ptr failure;
    try {
      work(post);
    } catch (...) {
      failure = std::current_exception();
    }
    {
      std::lock_guard lock(box->mutex);
      box->finished = true;
      box->failure = failure;
    }
    box->changed.notify_one();
    g_main_context_wakeup(context);
  });

  for (;;) {
    std::deque<framework::Json> batch;
    bool finished;
    {
      std::unique_lock lock(box->mutex);
      if (!pumping) box->changed.wait(lock, [&] { return box->finished || !box->payloads.empty(); });
      batch.swap(box->payloads);
      // Read under the same lock as the swap, so when it is true this batch already holds the last
      // payload work posted before returning.
      finished = box->finished;
    }
    for (const auto& payload : batch) deliver(payload);
    if (finished) break;
    // Blocks until something happens; a wakeup sent just before this call still makes it return.
    if (pumping) g_main_context_iteration(context, TRUE);
  }
  worker.join();
  if (pumping) g_main_context_release(context);
  // Read without the lock, since the worker has been joined.
  if (box->failure) std::rethrow_exception(box->failure);
}

}  // namespace quillmar::spreadsheets
