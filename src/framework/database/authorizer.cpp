/*
 * SQLite calls authorize() while it compiles a statement, once for each action the statement would
 * take, and a denial makes the compilation fail. The SqlSource pointer given at installation comes
 * back with every call, so changes to its flags take effect without installing again. A null
 * source is treated as the host's own SQL.
 */
#include "framework/database/authorizer.h"

#include <sqlite3.h>

#include <array>
#include <cstring>
#include <string_view>

#include "framework/command.h"

namespace quillmar::framework::database {
namespace {

bool same_name(std::string_view a, std::string_view b) {
  // Lengths are compared first because sqlite3_strnicmp looks at only that many bytes, and a mere
  // prefix would otherwise match.
  return a.size() == b.size() && sqlite3_strnicmp(a.data(), b.data(), static_cast<int>(a.size())) == 0;
}

int authorize(void* data, int action, const char* first, const char* second, const char*, const char*) {
  const auto* source = static_cast<const SqlSource*>(data);
  const bool from_page = source && source->from_page;
  switch (action) {
    case SQLITE_ATTACH:
      // The page's own text never attaches. SQLite's own SQL for VACUUM
      // attaches an unnamed temporary database; any named or computed file
      // (ATTACH, VACUUM INTO) would reach outside.
      if (from_page && source->preparing) return SQLITE_DENY;
      return first && *first == '\0' ? SQLITE_OK : SQLITE_DENY;
    case SQLITE_DETACH:
      return SQLITE_DENY;
    case SQLITE_FUNCTION:
      // For this action SQLite passes the function's name as the second argument; the first is
      // null.
      return second && std::strcmp(second, "load_extension") == 0 ? SQLITE_DENY : SQLITE_OK;
    case SQLITE_PRAGMA:
      return from_page && refused_page_pragma(first, second) ? SQLITE_DENY : SQLITE_OK;
    default:
      return SQLITE_OK;
  }
}

}  // namespace

bool refused_page_pragma(const char* name, const char* value) {
  if (!value || !name) return false;
  static constexpr std::array<std::string_view, 10> kQuestions = {
      "wal_checkpoint", "table_info",       "table_xinfo",       "index_info",      "index_xinfo",
      "index_list",     "foreign_key_list", "foreign_key_check", "integrity_check", "quick_check",
  };
  for (const auto question : kQuestions) {
    if (same_name(name, question)) return false;
  }
  return true;
}

void keep_inside_own_file(sqlite3* db, const SqlSource* source) {
  if (sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION, 0, nullptr) != SQLITE_OK ||
      sqlite3_set_authorizer(db, authorize, const_cast<SqlSource*>(source)) != SQLITE_OK) {
    throw CommandError(sqlite3_errmsg(db));
  }
}

}  // namespace quillmar::framework::database
