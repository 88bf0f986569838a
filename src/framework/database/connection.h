#pragma once
// One open SQLite connection, used by one thread at a time.
#include <filesystem>
#include <memory>
#include <string>

struct sqlite3;

namespace quillmar::framework::database {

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

  // Throws CommandError with this connection's last SQLite error text.
  [[noreturn]] void fail() const;

 private:
  explicit Connection(sqlite3* db) : db_(db) {}
  sqlite3* db_;
};

// How long a statement waits for another connection's lock before SQLite
// reports it as busy.
inline constexpr int kBusyTimeoutMs = 10'000;

}  // namespace quillmar::framework::database
