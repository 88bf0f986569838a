/*
 * Owns one SQLite connection from open to close and turns failed calls into CommandErrors. The
 * constructor applies keep_inside_own_file before any SQL can run. Single-value queries go through
 * a Statement that lives for one call, so it is finalised before close() can run.
 */
#include "backups/sqlite_file.h"

#include <stdexcept>

#include "framework/command.h"
#include "framework/database/authorizer.h"

namespace quillmar::backups {
namespace {

constexpr int kBusyMilliseconds = 5000;

class Statement {
 public:
  Statement(SqliteFile& file, const std::string& sql) : file_(file) {
    // When preparing fails, SQLite leaves the pointer null, so throwing from the constructor leaks
    // nothing.
    if (sqlite3_prepare_v2(file.get(), sql.c_str(), -1, &statement_, nullptr) != SQLITE_OK) file.fail();
  }
  ~Statement() { sqlite3_finalize(statement_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  // Steps to the first row; a statement without rows fails.
  sqlite3_stmt* first_row() {
    if (sqlite3_step(statement_) != SQLITE_ROW) file_.fail();
    return statement_;
  }

 private:
  SqliteFile& file_;
  sqlite3_stmt* statement_ = nullptr;
};

}  // namespace

SqliteFile::SqliteFile(const std::filesystem::path& path, bool writable) {
  const int flags = writable ? SQLITE_OPEN_READWRITE : SQLITE_OPEN_READONLY;
  if (sqlite3_open_v2(path.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
    // SQLite usually hands back a handle even when opening fails, so its message is copied before
    // the handle is closed.
    const std::string message = db_ ? sqlite3_errmsg(db_) : "out of memory";
    sqlite3_close(db_);
    db_ = nullptr;
    throw framework::CommandError(message);
  }
  try {
    framework::database::keep_inside_own_file(db_);
  } catch (...) {
    // A constructor that throws gets no destructor call, so the connection is closed here.
    sqlite3_close(db_);
    db_ = nullptr;
    throw;
  }
  sqlite3_extended_result_codes(db_, 1);
  sqlite3_busy_timeout(db_, kBusyMilliseconds);
}

SqliteFile::~SqliteFile() { sqlite3_close_v2(db_); }

void SqliteFile::execute(const std::string& sql) {
  if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) fail();
}

std::int64_t SqliteFile::integer(const std::string& sql) {
  Statement statement(*this, sql);
  return sqlite3_column_int64(statement.first_row(), 0);
}

std::string SqliteFile::text(const std::string& sql) {
  Statement statement(*this, sql);
  const auto* value = sqlite3_column_text(statement.first_row(), 0);
  // An SQL NULL becomes "". The text is copied before the statement that owns it is finalised.
  return value ? reinterpret_cast<const char*>(value) : "";
}

void SqliteFile::close() {
  sqlite3* db = db_;
  // Cleared first, so the destructor has nothing left to close, even when this throws.
  db_ = nullptr;
  if (sqlite3_close(db) != SQLITE_OK) {
    const std::string message = sqlite3_errmsg(db);
    sqlite3_close_v2(db);
    throw framework::CommandError(message);
  }
}

void SqliteFile::fail() const { throw framework::CommandError(db_ ? sqlite3_errmsg(db_) : "database is closed"); }

}  // namespace quillmar::backups
