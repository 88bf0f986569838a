#pragma once
// The bounds of one request of a page on one connection: its running time,
// the rows and bytes of its answer and the pages it writes, and the page
// that asked still being there. Past any of them the request's statement is
// stopped (a write rolled back by SQLite) and the request fails with a text
// that says which bound it passed.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

struct sqlite3_stmt;

namespace quillmar::framework::database {

class Connection;

struct RequestLimits {
  std::chrono::milliseconds time;
  std::size_t rows;
  std::size_t answer_bytes;
  std::size_t written_bytes;
};

// Generous for what the windows really ask: the largest answer (every status
// row of a large catalogue, 400,000 rows of some 50 MB), an import's chunk,
// the launch's VACUUM of a large file.
inline constexpr RequestLimits kPageRequestLimits{
    .time = std::chrono::seconds(60),
    .rows = 4'000'000,
    .answer_bytes = std::size_t{512} << 20,
    .written_bytes = std::size_t{1} << 30,
};

class PageRequest {
 public:
  // Holds `connection` to the page's rules until the request ends.
  // `caller_gone` is asked from the connection's thread while SQL runs.
  PageRequest(Connection& connection, const RequestLimits& limits, std::function<bool()> caller_gone);
  ~PageRequest();
  PageRequest(const PageRequest&) = delete;
  PageRequest& operator=(const PageRequest&) = delete;

  // Counts one row of the answer before it is written; past the rows or
  // bytes fails with CommandError.
  void count_row(sqlite3_stmt* statement);
  // Why SQLite was told to stop, once it was; the text the request fails with.
  const std::optional<std::string>& stopped() const { return stopped_; }

 private:
  static int on_progress(void* self);
  bool keep_going();

  Connection& connection_;
  const RequestLimits limits_;
  const std::function<bool()> caller_gone_;
  const std::chrono::steady_clock::time_point deadline_;
  const std::int64_t pages_allowed_;
  std::size_t rows_ = 0;
  std::size_t bytes_ = 0;
  std::optional<std::string> stopped_;
};

}  // namespace quillmar::framework::database
