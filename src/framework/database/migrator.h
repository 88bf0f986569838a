#pragma once
// Bringing a database file up to date with an ordered list of migrations,
// each recorded with the SHA-384 digest of its SQL text.
#include <string>
#include <string_view>
#include <vector>

#include "framework/database/connection.h"
#include "framework/database/migration.h"

namespace quillmar::framework::database {

// The record table, one row per applied migration.
inline constexpr std::string_view kMigrationTable = "_migrations";

// The 48-byte SHA-384 digest of `text`.
std::string sha384(std::string_view text);

// Creates the record table when missing, then refuses a file with a
// half-recorded migration, with a recorded version the list lacks, or with a
// recorded digest that differs from the list's SQL text; otherwise applies
// every migration not yet recorded, in version order, each in its own
// transaction with its record row. Throws CommandError with the refusal or
// with the failing statement's SQLite text; a failing migration is rolled back
// whole and the ones before it stay applied.
void apply_migrations(Connection& connection, std::vector<Migration> migrations);

// Throws the refusal apply_migrations gives a file whose history is not this
// list's (a half-recorded migration, a recorded version the list lacks, a
// recorded digest that differs), changing nothing; a file without the record
// table passes. Fails with SQLite's text when the table cannot be read.
void refuse_foreign_history(Connection& connection, const std::vector<Migration>& migrations);

}  // namespace quillmar::framework::database
