#include "framework/database/connection.h"

#include <sqlite3.h>

#include "framework/command.h"
#include "framework/database/authorizer.h"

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
  keep_inside_own_file(db);
  sqlite3_busy_timeout(db, kBusyTimeoutMs);
  // A catalogue's indexes outgrow SQLite's default 2 MB page cache long before
  // its thousands of tracks do; bulk inserts and full reads then go to disk.
  connection->run_script("PRAGMA foreign_keys = ON; PRAGMA cache_size = -32768; PRAGMA mmap_size = 268435456");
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

void Connection::fail() const { throw CommandError(sqlite3_errmsg(db_)); }

}  // namespace quillmar::framework::database
