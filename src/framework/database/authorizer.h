#pragma once
// Keeps every connection inside its own file: SQL that would attach another
// database file (ATTACH, VACUUM INTO), detach one, or load an extension is
// refused when it runs, with SQLite's own "not authorized" (or, for VACUUM
// INTO, "authorization denied") error. Plain VACUUM still works: it attaches
// only a private temporary database, from SQL of SQLite's own.
//
// A page's SQL is held to more: no ATTACH at all, whatever its argument, and
// none of the pragmas that would change how the file is kept (see
// refused_page_pragma).
struct sqlite3;

namespace quillmar::framework::database {

// What the authorizer is told of the SQL it is asked about; owned by the
// connection, read on the thread that runs the connection's SQL.
struct SqlSource {
  bool from_page = false;  // a page's request runs on the connection
  bool preparing = false;  // the page's own text is being prepared, not SQL SQLite runs for it
};

// Installs the authorizer on `db` and turns extension loading off. `source`
// (null for files only the host itself reads and writes) must outlive the
// connection. Fails with CommandError carrying SQLite's text when SQLite
// refuses either.
void keep_inside_own_file(sqlite3* db, const SqlSource* source = nullptr);

// Whether a page may not run "PRAGMA `name`" with `value` (null when the
// pragma is only read). A page reads any pragma, but gives a value only to
// those whose value is a question (checkpoints, table information, checks):
// a value set on one pooled connection (locking, journalling, syncing, the
// schema's protection, temporary folders, the file's identity, time-outs)
// would stay with it and break later requests that land there.
bool refused_page_pragma(const char* name, const char* value);

}  // namespace quillmar::framework::database
