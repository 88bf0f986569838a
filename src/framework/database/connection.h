#pragma once
// One open SQLite connection, used by one thread at a time.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "framework/database/authorizer.h"

struct sqlite3;
struct sqlite3_stmt;

namespace quillmar::framework::database {

class PageRequest;

class Connection {
 public:
  // Opens the file at `path`, creating it when missing, with foreign keys on
  // and a busy timeout, so that ordinary contention waits instead of failing.
  // Fails with CommandError carrying SQLite's text (for example "unable to
  // open database file" in a folder we may not write).
  static std::unique_ptr<Connection> open(const std::filesystem::path& path);
  ~Connection();
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  sqlite3* handle() const { return db_; }

  // Runs a script of statements that take no values. Fails with CommandError
  // carrying SQLite's text; statements before the failing one stay applied
  // unless the script runs inside a transaction the caller rolls back.
  void run_script(const std::string& sql);

  // Rolls back a transaction a caller left open, so that the connection goes
  // back to the pool without holding locks. Failures are ignored.
  void end_open_transaction();

  // Frees the cached pages no statement holds, so that an idle connection
  // keeps none: a whole load reads on many connections at once, and each
  // kept up to its cache's size of pages long after. The next read takes
  // them from the system's file cache again.
  void release_cache();

  // Prepares the first statement of `sql` as sqlite3_prepare_v3 does; while
  // a page's request runs, under the page's rules (authorizer.h).
  int prepare(const char* sql, int bytes, sqlite3_stmt** statement, const char** tail);

  // The page's request running on this connection, if one is (page_request.h
  // sets and clears it).
  PageRequest* page_request() const { return page_request_; }
  void begin_page_request(PageRequest* request);
  void end_page_request();

  // The file's page size, read once.
  std::int64_t page_size();

  // Throws CommandError with this connection's last SQLite error text, or
  // with why a page's request stopped it.
  [[noreturn]] void fail() const;

 private:
  explicit Connection(sqlite3* db) : db_(db) {}
  sqlite3* db_;
  SqlSource source_;
  PageRequest* page_request_ = nullptr;
  std::int64_t page_size_ = 0;
};

// How long a statement waits for another connection's lock before SQLite
// reports it as busy.
inline constexpr int kBusyTimeoutMs = 10'000;

}  // namespace quillmar::framework::database
