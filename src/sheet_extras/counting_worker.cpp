/*
 * Runs count_inner in a packaged task on its own thread; the future carries the counts back, and
 * join() waits for the thread before reading it.
 */
#include "sheet_extras/counting_worker.h"

#include <system_error>

namespace quillmar::sheet_extras {

CountingWorker::CountingWorker(std::string path, std::string sheet) {
  std::packaged_task<SheetCounts()> task([path = std::move(path), sheet = std::move(sheet)] {
    return count_inner(path, sheet).value_or(SheetCounts{});
  });
  result_ = task.get_future();
  try {
    thread_ = std::thread(std::move(task));
  } catch (const std::system_error&) {
    // An invalid future makes join() answer zero counts without waiting.
    result_ = {};
  }
}

CountingWorker::~CountingWorker() {
  if (thread_.joinable()) thread_.join();
}

SheetCounts CountingWorker::join() {
  if (thread_.joinable()) thread_.join();
  if (!result_.valid()) return {};
  try {
    return result_.get();
  } catch (...) {
    return {};
  }
}

}  // namespace quillmar::sheet_extras
