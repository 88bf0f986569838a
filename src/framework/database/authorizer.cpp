#include "framework/database/authorizer.h"

#include <sqlite3.h>

#include <cstring>

#include "framework/command.h"

namespace quillmar::framework::database {
namespace {

int authorize(void*, int action, const char* first, const char* second, const char*, const char*) {
  switch (action) {
    case SQLITE_ATTACH:
      // VACUUM attaches an unnamed temporary database; any named file
      // (ATTACH, VACUUM INTO) would reach outside.
      return first && *first ? SQLITE_DENY : SQLITE_OK;
    case SQLITE_DETACH:
      return SQLITE_DENY;
    case SQLITE_FUNCTION:
      return second && std::strcmp(second, "load_extension") == 0 ? SQLITE_DENY : SQLITE_OK;
    default:
      return SQLITE_OK;
  }
}

}  // namespace

void keep_inside_own_file(sqlite3* db) {
  if (sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION, 0, nullptr) != SQLITE_OK ||
      sqlite3_set_authorizer(db, authorize, nullptr) != SQLITE_OK) {
    throw CommandError(sqlite3_errmsg(db));
  }
}

}  // namespace quillmar::framework::database
