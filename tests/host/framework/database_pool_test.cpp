// The database pool's connections between requests.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <memory>

#include "framework/database/pool.h"
#include "support/temp_home.h"

namespace quillmar::testing {
namespace {

using framework::database::Pool;

// Bytes of page cache the connection holds now.
int cache_used(const Pool::Lease& lease) {
  int current = 0, highest = 0;
  sqlite3_db_status(lease->handle(), SQLITE_DBSTATUS_CACHE_USED, &current, &highest, 0);
  return current;
}

TEST(DatabasePool, AConnectionGoesBackIdleHoldingNoPagesAndStillReads) {
  TempHome home;
  auto pool = std::make_shared<Pool>(home.root() / "pool.db");
  const char* count = "SELECT count(*), sum(length(b)) FROM t";
  {
    auto lease = pool->lease();
    lease->run_script(
        "CREATE TABLE t (b BLOB); WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x < 4000) "
        "INSERT INTO t SELECT randomblob(1000) FROM c");
    lease->run_script(count);
    // Some 4 MB of rows read: the cache holds them while the request runs.
    EXPECT_GT(cache_used(lease), 1 << 20);
  }
  auto again = pool->lease();
  EXPECT_LT(cache_used(again), 64 << 10);
  sqlite3_stmt* statement = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(again->handle(), count, -1, &statement, nullptr), SQLITE_OK);
  ASSERT_EQ(sqlite3_step(statement), SQLITE_ROW);
  EXPECT_EQ(sqlite3_column_int(statement, 0), 4000);
  EXPECT_EQ(sqlite3_column_int(statement, 1), 4'000'000);
  sqlite3_finalize(statement);
}

}  // namespace
}  // namespace quillmar::testing
