#include "framework/database/connection.h"

#include <sqlite3.h>

#include "framework/command.h"
#include "framework/database/authorizer.h"
#include "framework/database/page_request.h"

namespace quillmar::framework::database {

std::unique_ptr<Connection> Connection::open(const std::filesystem::path& path) {
  sqlite3* db = nullptr;
  const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
  if (sqlite3_open_v2(path.c_str(), &db, flags, nullptr) != SQLITE_OK) {
    std::string message = db ? sqlite3_errmsg(db) : sqlite3_errstr(SQLITE_NOMEM);
    sqlite3_close(db);
    throw CommandError(message);
  }
  std::unique_ptr<Connection> connection(new Connection(db));
  keep_inside_own_file(db, &connection->source_);
  sqlite3_busy_timeout(db, kBusyTimeoutMs);
  // A catalogue's indexes outgrow SQLite's default 2 MB page cache long before
  // its thousands of tracks do; bulk inserts and full reads then go to disk.
  // No memory map: each connection maps the whole file, and as a full load
  // runs on many connections at once the host counted the catalogue that
  // many times over.
  connection->run_script("PRAGMA foreign_keys = ON; PRAGMA cache_size = -32768; PRAGMA mmap_size = 0");
  return connection;
}

Connection::~Connection() { sqlite3_close_v2(db_); }

void Connection::run_script(const std::string& sql) {
  char* error = nullptr;
  if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
    std::string message = error ? error : sqlite3_errmsg(db_);
    sqlite3_free(error);
    throw CommandError(message);
  }
}

void Connection::end_open_transaction() {
  if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
}

void Connection::release_cache() { sqlite3_db_release_memory(db_); }

int Connection::prepare(const char* sql, int bytes, sqlite3_stmt** statement, const char** tail) {
  source_.preparing = source_.from_page;
  const int rc = sqlite3_prepare_v3(db_, sql, bytes, 0, statement, tail);
  source_.preparing = false;
  return rc;
}

void Connection::begin_page_request(PageRequest* request) {
  page_request_ = request;
  source_.from_page = true;
}

void Connection::end_page_request() {
  page_request_ = nullptr;
  source_.from_page = false;
}

std::int64_t Connection::page_size() {
  if (page_size_ > 0) return page_size_;
  sqlite3_stmt* raw = nullptr;
  if (sqlite3_prepare_v2(db_, "PRAGMA page_size", -1, &raw, nullptr) == SQLITE_OK && sqlite3_step(raw) == SQLITE_ROW) {
    page_size_ = sqlite3_column_int64(raw, 0);
  }
  sqlite3_finalize(raw);
  // A file that cannot say is judged by SQLite's default.
  return page_size_ > 0 ? page_size_ : 4096;
}

void Connection::fail() const {
  if (page_request_ && page_request_->stopped()) throw CommandError(*page_request_->stopped());
  throw CommandError(sqlite3_errmsg(db_));
}

}  // namespace quillmar::framework::database
