#pragma once
// The asynchronous runtime: a worker pool for asynchronous commands and a
// separate pool for blocking file work, so a long walk never starves the
// workers that answer quick commands.
#include <functional>
#include <future>
#include <type_traits>

namespace quillmar::framework {

void run_on_workers(std::function<void()> task);
void run_on_blocking_pool(std::function<void()> task);

// Runs `work` on the blocking pool and waits for its result (or exception).
template <class F>
auto blocking(F&& work) -> std::invoke_result_t<F> {
  using R = std::invoke_result_t<F>;
  auto task = std::make_shared<std::packaged_task<R()>>(std::forward<F>(work));
  auto result = task->get_future();
  run_on_blocking_pool([task] { (*task)(); });
  return result.get();
}

}  // namespace quillmar::framework
