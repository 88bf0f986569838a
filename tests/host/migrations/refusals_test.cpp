// An existing catalogue whose migration record does not fit this build's list
// is refused with the record's own words and left as it was.
#include <gtest/gtest.h>

#include "bridge_client.h"
#include "migrations/migrations.h"

namespace quillmar::testing {
namespace {

using framework::Json;
using framework::database::Migration;

// Builds a complete catalogue, closes it and keeps its bytes, then loads the same home with a
// migration list that may differ from the record. Where the record does not fit, the tests expect
// the exact refusal and an unchanged file. Two tests take the other way: one added migration is
// applied on its own, and one that fails is undone. build() has to run first, since refusal_with()
// and `bytes` rely on the catalogue it leaves.
std::vector<Migration> with_extra(Migration extra) {
  auto list = migrations::all();
  list.push_back(std::move(extra));
  return list;
}

// One past the 29 of the shipped list. This number, the loop bound and the counts below move
// together when a migration is added.
const Migration kLater{30, "a later change", "CREATE TABLE later (id TEXT PRIMARY KEY);"};

class ExistingCatalogue : public ::testing::Test {
 protected:
  // Builds the catalogue with `list`, runs `sql` on it and closes it.
  void build(std::vector<Migration> list, const std::string& sql = "") {
    BridgeClient first(home.app, std::move(list));
    first.load();
    first.execute("INSERT INTO tracks (id, title) VALUES ('t1', 'Kept')");
    if (!sql.empty()) first.execute(sql);
    // Closed before the file is read, so that the rows still in the write-ahead log are in the
    // main file and `bytes` is the whole catalogue.
    first.close();
    bytes = read_file(home.catalogue());
  }

  std::string refusal_with(std::vector<Migration> list) {
    BridgeClient again(home.app, std::move(list));
    return again.error_of("plugin:sql|load", {{"db", kCatalogue}});
  }

  BridgeHome home;
  std::string bytes;
};

TEST_F(ExistingCatalogue, WithAHalfRecordedMigrationIsRefusedAtEveryLoad) {
  build(migrations::all(), "UPDATE _migrations SET success = FALSE WHERE version = 7");
  const std::string refusal = "migration 7 is partially applied; fix and remove row from `_migrations` table";
  EXPECT_EQ(refusal_with(migrations::all()), refusal);
  // The second load must say the same: a refusal neither repairs nor changes the record.
  EXPECT_EQ(refusal_with(migrations::all()), refusal);
  EXPECT_EQ(read_file(home.catalogue()), bytes);
}

TEST_F(ExistingCatalogue, FromANewerBuildIsRefusedAndLeftAsItWas) {
  build(with_extra(kLater));
  EXPECT_EQ(refusal_with(migrations::all()),
            "migration 30 was previously applied but is missing in the resolved migrations");
  EXPECT_EQ(read_file(home.catalogue()), bytes);
  EXPECT_FALSE(std::filesystem::exists(home.catalogue().string() + "-wal"));
}

TEST_F(ExistingCatalogue, IsRefusedWhenAnyAppliedMigrationTextChangedByOneCharacter) {
  build(migrations::all());
  for (std::int64_t version = 1; version <= 29; ++version) {
    auto list = migrations::all();
    // Versions start at 1 and the vector at 0. The list is fetched anew in each round, so only one
    // text differs at a time.
    list[version - 1].sql += " ";
    EXPECT_EQ(refusal_with(std::move(list)),
              "migration " + std::to_string(version) + " was previously applied but has been modified");
  }
  EXPECT_EQ(read_file(home.catalogue()), bytes);
}

TEST_F(ExistingCatalogue, AppliesOnlyANewlyAddedMigration) {
  build(migrations::all());
  // Includes installed_on and execution_time, so equal rows show that old migrations were not
  // applied or recorded again.
  const std::string record = "SELECT version, description, installed_on, success, hex(checksum) AS checksum,"
                             " execution_time FROM _migrations ORDER BY version";
  Json before;
  {
    BridgeClient reader(home.app, migrations::all());
    reader.load();
    before = reader.select(record);
    reader.close();
  }
  BridgeClient bridge(home.app, with_extra(kLater));
  bridge.load();
  Json after = bridge.select(record);
  ASSERT_EQ(after.size(), 30u);
  EXPECT_EQ(after[29]["description"], "a later change");
  after.erase(29);
  EXPECT_EQ(after, before);
  EXPECT_EQ(bridge.select("SELECT count(*) AS n FROM later"), Json::parse(R"([{"n":0}])"));
  EXPECT_EQ(bridge.select("SELECT title FROM tracks"), Json::parse(R"([{"title":"Kept"}])"));
}

TEST_F(ExistingCatalogue, RollsAFailingMigrationBackWholeAndReportsSqlitesText) {
  build(migrations::all());
  // The first statement succeeds and the second fails, so there is something to roll back. Had
  // `half` stayed behind, the second attempt would complain of an existing table instead.
  const Migration broken{30, "broken", "CREATE TABLE half (id TEXT); INSERT INTO nowhere VALUES (1);"};
  EXPECT_EQ(refusal_with(with_extra(broken)), "no such table: nowhere");
  EXPECT_EQ(refusal_with(with_extra(broken)), "no such table: nowhere");

  BridgeClient bridge(home.app, migrations::all());
  bridge.load();
  EXPECT_EQ(bridge.select("SELECT max(version) AS level, count(*) AS n FROM _migrations"),
            Json::parse(R"([{"level":29,"n":29}])"));
  EXPECT_EQ(bridge.select("SELECT count(*) AS n FROM sqlite_master WHERE name = 'half'"), Json::parse(R"([{"n":0}])"));
}

}  // namespace
}  // namespace quillmar::testing
