#pragma once
// Keeps every connection inside its own file: SQL that would attach another
// database file (ATTACH, VACUUM INTO), detach one, or load an extension is
// refused when it runs, with SQLite's own "not authorized" (or, for VACUUM
// INTO, "authorization denied") error. Plain VACUUM still works: it attaches
// only a private temporary database.
struct sqlite3;

namespace quillmar::framework::database {

// Installs the authorizer on `db` and turns extension loading off. Fails
// with CommandError carrying SQLite's text when SQLite refuses either.
void keep_inside_own_file(sqlite3* db);

}  // namespace quillmar::framework::database
