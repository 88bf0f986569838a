#pragma once
// The asynchronous runtime: three pools, so that one kind of work never
// starves another. Workers answer quick asynchronous commands; the database
// pool runs SQL, growing while long statements hold its threads; the file pool runs blocking file work (walks, decoding,
// reads of files a page names), with a bounded number of threads, so named
// pipes or a slow disk can hold at most that pool.
#include <functional>

namespace quillmar::framework {

void run_on_workers(std::function<void()> task);
void run_on_database_pool(std::function<void()> task);
void run_on_file_pool(std::function<void()> task);

// Threads of the file pool; more file work waits its turn in order.
unsigned file_pool_threads();

}  // namespace quillmar::framework
