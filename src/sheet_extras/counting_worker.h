#pragma once
// The counting of one sheet's links and colours on a thread of its own, so it
// runs while the cell values are read.
#include <future>
#include <string>
#include <thread>

#include "sheet_extras/sheet_counts.h"

namespace quillmar::sheet_extras {

class CountingWorker {
 public:
  // Starts count_inner on a new thread over copies of `path` and `sheet`.
  // When no thread can be started the counts are simply (0, 0).
  CountingWorker(std::string path, std::string sheet);
  // Waits for the thread when join() was not called.
  ~CountingWorker();
  CountingWorker(const CountingWorker&) = delete;
  CountingWorker& operator=(const CountingWorker&) = delete;

  // Waits for the counts; (0, 0) when the counting found nothing or failed in
  // any way. Call once.
  SheetCounts join();

 private:
  std::future<SheetCounts> result_;
  std::thread thread_;
};

}  // namespace quillmar::sheet_extras
