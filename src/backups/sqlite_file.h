#pragma once
// A small owner of one SQLite connection for the file work of this module.
// Every failure throws CommandError with SQLite's message.
#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <string>

namespace quillmar::backups {

class SqliteFile {
 public:
  // Opens `path` read-only, or read-write when `writable` (never creating it).
  SqliteFile(const std::filesystem::path& path, bool writable);
  ~SqliteFile();
  SqliteFile(const SqliteFile&) = delete;
  SqliteFile& operator=(const SqliteFile&) = delete;

  sqlite3* get() const { return db_; }
  void execute(const std::string& sql);
  // The first column of the first row, as an integer or as text.
  std::int64_t integer(const std::string& sql);
  std::string text(const std::string& sql);
  // Closes now, reporting a failure (the destructor ignores it).
  void close();
  // Throws with this connection's latest message.
  [[noreturn]] void fail() const;

 private:
  sqlite3* db_ = nullptr;
};

}  // namespace quillmar::backups
