#include "framework/database/page_request.h"

#include <sqlite3.h>

#include "framework/command.h"
#include "framework/database/connection.h"

namespace quillmar::framework::database {
namespace {

// Virtual-machine steps between two looks at the bounds: often enough to stop
// within a fraction of a second, rarely enough to cost nothing.
constexpr int kStepsBetweenLooks = 10'000;

std::string megabytes(std::size_t bytes) { return std::to_string(bytes >> 20) + " MB"; }

// Pages this connection wrote to its files (the journal included) since the
// count was last reset.
std::int64_t pages_written(sqlite3* db, bool reset) {
  int current = 0, highest = 0;
  sqlite3_db_status(db, SQLITE_DBSTATUS_CACHE_WRITE, &current, &highest, reset ? 1 : 0);
  return current;
}

}  // namespace

PageRequest::PageRequest(Connection& connection, const RequestLimits& limits, std::function<bool()> caller_gone)
    : connection_(connection),
      limits_(limits),
      caller_gone_(std::move(caller_gone)),
      deadline_(std::chrono::steady_clock::now() + limits.time),
      pages_allowed_(static_cast<std::int64_t>(limits.written_bytes / connection.page_size())) {
  pages_written(connection_.handle(), /*reset=*/true);
  connection_.begin_page_request(this);
  sqlite3_progress_handler(connection_.handle(), kStepsBetweenLooks, on_progress, this);
}

PageRequest::~PageRequest() {
  sqlite3_progress_handler(connection_.handle(), 0, nullptr, nullptr);
  connection_.end_page_request();
}

int PageRequest::on_progress(void* self) { return static_cast<PageRequest*>(self)->keep_going() ? 0 : 1; }

bool PageRequest::keep_going() {
  if (stopped_) return false;
  if (caller_gone_ && caller_gone_()) {
    stopped_ = "the statement was stopped: the page that asked for it has gone";
  } else if (std::chrono::steady_clock::now() > deadline_) {
    stopped_ = "the statement was stopped: it ran past its limit of " +
               std::to_string(std::chrono::duration_cast<std::chrono::seconds>(limits_.time).count()) + " s";
  } else if (pages_written(connection_.handle(), /*reset=*/false) > pages_allowed_) {
    stopped_ = "the statement was stopped: it wrote past its limit of " + megabytes(limits_.written_bytes);
  }
  return !stopped_;
}

void PageRequest::count_row(sqlite3_stmt* statement) {
  std::size_t bytes = 2;
  const int columns = sqlite3_column_count(statement);
  for (int i = 0; i < columns; ++i) {
    // The type is read first: asking a number for its size turns it into text.
    switch (sqlite3_column_type(statement, i)) {
      case SQLITE_TEXT: bytes += static_cast<std::size_t>(sqlite3_column_bytes(statement, i)) + 4; break;
      // A blob travels as a list of numbers, up to four characters a byte.
      case SQLITE_BLOB: bytes += 4 * static_cast<std::size_t>(sqlite3_column_bytes(statement, i)) + 4; break;
      default: bytes += 8;
    }
  }
  if (++rows_ > limits_.rows) {
    throw CommandError("the answer was stopped: it passed its limit of " + std::to_string(limits_.rows) + " rows");
  }
  bytes_ += bytes;
  if (bytes_ > limits_.answer_bytes) {
    throw CommandError("the answer was stopped: it passed its limit of " + megabytes(limits_.answer_bytes));
  }
}

}  // namespace quillmar::framework::database
