/*
 * Brings one SQLite file in line with a list of migrations by comparing that list with the record
 * table kept inside the file. apply_migrations sorts the list, makes sure the table exists, has
 * refuse_foreign_history compare both sides, then hands the unrecorded entries one by one to
 * apply_one. Versions and raw digests read by recorded() feed both the check and the choice of
 * what to run. The check has to come before the first apply_one, because each of those commits on
 * its own and a later refusal could not undo it.
 */
#include "framework/database/migrator.h"

#include <openssl/evp.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <memory>
#include <optional>

#include "framework/command.h"
#include "framework/database/statement.h"

namespace quillmar::framework::database {
namespace {

// Goes straight to sqlite3_prepare_v2 and not through Connection::prepare, so source_.preparing is
// not raised for the migrator's own statements.
Statement prepare(Connection& connection, const std::string& sql) {
  sqlite3_stmt* raw = nullptr;
  if (sqlite3_prepare_v2(connection.handle(), sql.c_str(), -1, &raw, nullptr) != SQLITE_OK) connection.fail();
  return Statement(raw);
}

void step_to_end(Connection& connection, sqlite3_stmt* statement) {
  if (sqlite3_step(statement) != SQLITE_DONE) connection.fail();
}

std::string table() { return std::string(kMigrationTable); }

void create_record_table(Connection& connection) {
  connection.run_script("CREATE TABLE IF NOT EXISTS " + table() +
                        " (version BIGINT PRIMARY KEY, description TEXT NOT NULL,"
                        " installed_on TIMESTAMP NOT NULL DEFAULT CURRENT_TIMESTAMP, success BOOLEAN NOT NULL,"
                        " checksum BLOB NOT NULL, execution_time BIGINT NOT NULL)");
}

std::optional<std::int64_t> first_half_recorded(Connection& connection) {
  auto statement = prepare(connection, "SELECT version FROM " + table() + " WHERE NOT success ORDER BY version LIMIT 1");
  const int rc = sqlite3_step(statement.get());
  if (rc == SQLITE_ROW) return sqlite3_column_int64(statement.get(), 0);
  if (rc != SQLITE_DONE) connection.fail();
  return std::nullopt;
}

// Recorded version → stored digest.
std::map<std::int64_t, std::string> recorded(Connection& connection) {
  auto statement = prepare(connection, "SELECT version, checksum FROM " + table() + " ORDER BY version");
  std::map<std::int64_t, std::string> out;
  int rc;
  while ((rc = sqlite3_step(statement.get())) == SQLITE_ROW) {
    const auto* bytes = static_cast<const char*>(sqlite3_column_blob(statement.get(), 1));
    // A zero-length blob comes back as a null pointer and becomes an empty string, which cannot
    // equal a 48-byte digest. The length is passed explicitly because digest bytes may include
    // NUL.
    out.emplace(sqlite3_column_int64(statement.get(), 0),
                std::string(bytes ? bytes : "", static_cast<std::size_t>(sqlite3_column_bytes(statement.get(), 1))));
  }
  if (rc != SQLITE_DONE) connection.fail();
  return out;
}

void apply_one(Connection& connection, const Migration& migration, const std::string& checksum) {
  const auto started = std::chrono::steady_clock::now();
  // Takes the write lock up front, so waiting for another writer happens here and not midway
  // through the migration. It stands outside the try because a failed BEGIN leaves nothing to roll
  // back.
  connection.run_script("BEGIN IMMEDIATE");
  try {
    connection.run_script(migration.sql);
    // The row is written in the migration's own transaction, so the change and its record appear
    // together or not at all. The -1 stands until the elapsed time is known after COMMIT.
    auto record = prepare(connection, "INSERT INTO " + table() +
                                          " (version, description, success, checksum, execution_time)"
                                          " VALUES (?, ?, TRUE, ?, -1)");
    sqlite3_bind_int64(record.get(), 1, migration.version);
    sqlite3_bind_text(record.get(), 2, migration.description.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_blob(record.get(), 3, checksum.data(), static_cast<int>(checksum.size()), SQLITE_TRANSIENT);
    step_to_end(connection, record.get());
    record.reset();
    connection.run_script("COMMIT");
  } catch (...) {
    // The error text is already copied into the exception, so the rollback cannot replace it.
    connection.end_open_transaction();
    throw;
  }
  const auto elapsed =
      std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - started).count();
  // Runs after the commit as a transaction of its own: if it fails, the caller gets the error
  // while the migration stays applied and its row keeps -1.
  auto timing = prepare(connection, "UPDATE " + table() + " SET execution_time = ? WHERE version = ?");
  sqlite3_bind_int64(timing.get(), 1, elapsed);
  sqlite3_bind_int64(timing.get(), 2, migration.version);
  step_to_end(connection, timing.get());
}

}  // namespace

std::string sha384(std::string_view text) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (EVP_Digest(text.data(), text.size(), digest, &length, EVP_sha384(), nullptr) != 1) {
    throw CommandError("SHA-384 is not available");
  }
  return std::string(reinterpret_cast<const char*>(digest), length);
}

namespace {

bool has_record_table(Connection& connection) {
  auto statement = prepare(connection, "SELECT 1 FROM sqlite_schema WHERE type = 'table' AND name = ?");
  sqlite3_bind_text(statement.get(), 1, kMigrationTable.data(), static_cast<int>(kMigrationTable.size()), SQLITE_STATIC);
  const int rc = sqlite3_step(statement.get());
  if (rc != SQLITE_ROW && rc != SQLITE_DONE) connection.fail();
  return rc == SQLITE_ROW;
}

}  // namespace

void refuse_foreign_history(Connection& connection, const std::vector<Migration>& migrations) {
  // Without this test a file that has no record table would fail in the SELECTs below.
  if (!has_record_table(connection)) return;
  if (auto version = first_half_recorded(connection)) {
    throw CommandError("migration " + std::to_string(*version) + " is partially applied; fix and remove row from `" +
                       table() + "` table");
  }
  const auto applied = recorded(connection);
  for (const auto& [version, checksum] : applied) {
    const bool known = std::any_of(migrations.begin(), migrations.end(),
                                   [version = version](const Migration& m) { return m.version == version; });
    if (!known) {
      throw CommandError("migration " + std::to_string(version) +
                         " was previously applied but is missing in the resolved migrations");
    }
  }
  for (const Migration& migration : migrations) {
    const auto found = applied.find(migration.version);
    if (found != applied.end() && found->second != sha384(migration.sql)) {
      throw CommandError("migration " + std::to_string(migration.version) +
                         " was previously applied but has been modified");
    }
  }
}

void apply_migrations(Connection& connection, std::vector<Migration> migrations) {
  std::sort(migrations.begin(), migrations.end(),
            [](const Migration& a, const Migration& b) { return a.version < b.version; });
  create_record_table(connection);
  refuse_foreign_history(connection, migrations);
  const auto applied = recorded(connection);
  for (const Migration& migration : migrations) {
    // Membership decides, not the highest version: with 1 and 3 recorded and a list of 1, 2, 3,
    // version 2 still runs. The applied map is not refreshed in the loop, so the second of two new
    // entries with one version is stopped at the latest by the primary key on its INSERT and
    // rolled back.
    if (!applied.contains(migration.version)) apply_one(connection, migration, sha384(migration.sql));
  }
}

}  // namespace quillmar::framework::database
