/*
 * Builds and inspects the SQLite files the backup tests work on. Db holds one connection for its
 * lifetime, and several helpers open a temporary one for a single statement. Failing SQL is
 * recorded with ADD_FAILURE, which does not stop the test; text instead returns the error as its
 * value. Where a file only has to resemble a database, write_bytes and sqlite_header make it from
 * raw bytes.
 */
#include "catalogue_fixture.h"

#include <algorithm>
#include <fstream>

#include "framework/command.h"
#include "framework/database/bridge.h"
#include "migrations/migrations.h"
#include "support/command_caller.h"

namespace quillmar::backups::testing {

Db::Db(const fs::path& path) {
  if (sqlite3_open(path.c_str(), &db_) != SQLITE_OK) ADD_FAILURE() << "open " << path << ": " << sqlite3_errmsg(db_);
  // Lets a statement wait up to ten seconds for another connection's lock instead of failing at
  // once as busy.
  sqlite3_busy_timeout(db_, 10000);
}

Db::~Db() { sqlite3_close(db_); }

void Db::run(const std::string& sql) {
  char* error = nullptr;
  if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
    ADD_FAILURE() << sql << ": " << (error ? error : "?");
    sqlite3_free(error);
  }
}

// By default, closing the last connection checkpoints the journal and deletes it.
void Db::keep_journal_on_close() { sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr); }

long long Db::number(const std::string& sql) {
  sqlite3_stmt* statement = nullptr;
  // Stays -1 when the statement fails or gives no row.
  long long value = -1;
  if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK && sqlite3_step(statement) == SQLITE_ROW)
    value = sqlite3_column_int64(statement, 0);
  else
    ADD_FAILURE() << sql << ": " << sqlite3_errmsg(db_);
  sqlite3_finalize(statement);
  return value;
}

std::string Db::text(const std::string& sql) {
  sqlite3_stmt* statement = nullptr;
  std::string value;
  if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK && sqlite3_step(statement) == SQLITE_ROW) {
    const auto* chars = sqlite3_column_text(statement, 0);
    value = chars ? reinterpret_cast<const char*>(chars) : "";
  } else {
    // An error comes back as text, so a comparison with "ok" fails and shows the reason.
    value = std::string("error: ") + sqlite3_errmsg(db_);
  }
  sqlite3_finalize(statement);
  return value;
}

void make_catalogue(const fs::path& path, int rows, int blob_bytes) {
  fs::create_directories(path.parent_path());
  Db db(path);
  db.run("PRAGMA journal_mode=WAL");
  db.run("CREATE TABLE IF NOT EXISTS tracks (id INTEGER PRIMARY KEY, title TEXT NOT NULL, body BLOB)");
  // The recursion counts from 1 to `rows`; its first row is unconditional, so even 0 inserts one
  // track.
  db.run("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " + std::to_string(rows) +
         ") INSERT INTO tracks (title, body) SELECT 'Night Drive ' || i, randomblob(" + std::to_string(blob_bytes) +
         ") FROM n");
  db.run("PRAGMA wal_checkpoint(TRUNCATE)");
}

long long track_count(const fs::path& path) { return Db(path).number("SELECT count(*) FROM tracks"); }

std::string quick_check(const fs::path& path) { return Db(path).text("PRAGMA quick_check"); }

void write_bytes(const fs::path& path, const std::string& head, std::size_t size) {
  fs::create_directories(path.parent_path());
  // A head longer than `size` is cut, a shorter one padded.
  std::string contents = head.substr(0, size);
  contents.resize(size, '\0');
  std::ofstream(path, std::ios::binary) << contents;
}

std::vector<std::string> names_in(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& item : fs::directory_iterator(folder)) names.push_back(item.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

std::string sqlite_header(unsigned page_size_field, unsigned page_count) {
  std::string header("SQLite format 3", 16);  // the text and its zero byte
  header.resize(100, '\0');
  // Both fields are big-endian: a page size of 4096 (0x1000) is stored as 0x10, 0x00.
  header[16] = static_cast<char>(page_size_field >> 8);
  header[17] = static_cast<char>(page_size_field & 0xFF);
  for (int i = 0; i < 4; ++i) header[28 + i] = static_cast<char>((page_count >> (24 - 8 * i)) & 0xFF);
  return header;
}

void make_bridge_catalogue(framework::App& app, int lists) {
  quillmar::testing::CommandCaller bridge(app, "main");
  // Running the real migrations gives the file the tables a running application would have.
  framework::database::register_commands(bridge.table, "sqlite:pemdro-tracks.db", migrations::all());
  const framework::Json db = "sqlite:pemdro-tracks.db";
  bridge.call("plugin:sql|load", {{"db", db}});
  bridge.call("plugin:sql|execute",
              {{"db", db},
               {"query", "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?)"
                         " INSERT INTO lists (id, name, sort_order) SELECT 'list-' || i, 'Evening set ' || i, i + 10 FROM n"},
               {"values", {lists}}});
  bridge.call("plugin:sql|execute", {{"db", db}, {"query", "PRAGMA wal_checkpoint(TRUNCATE)"}});
  bridge.call("plugin:sql|close");
}

void cut_last_page_in_half(const fs::path& path) {
  // The temporary connection closes at the end of this statement, before the file is resized. With
  // 4096-byte pages the file loses 2048 bytes.
  const auto page_size = static_cast<std::uintmax_t>(Db(path).number("PRAGMA page_size"));
  fs::resize_file(path, fs::file_size(path) - page_size / 2);
}

void add_newer_migration(const fs::path& path) {
  // Needs the _migrations table, which a file from make_catalogue lacks.
  Db(path).run("INSERT INTO _migrations (version, description, success, checksum, execution_time)"
               " VALUES (9000, 'from a newer build', 1, x'00', 0); PRAGMA wal_checkpoint(TRUNCATE)");
}

}  // namespace quillmar::backups::testing
