// Migrations that move data: each starts from a catalogue built at the level
// before it, filled through the bridge, and checks the rows it leaves.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bridge_client.h"

namespace quillmar::testing {
namespace {

using framework::Json;

// Runs one migration at a time over rows planted just below it and compares what it leaves with
// expected JSON. For a DataCase, the test opens a new home with the migration list cut at the
// level before, runs the setup SQL and closes; it then opens the same home with the list cut at
// the tested level, and that second load applies the one migration. The case's checks are queried
// on the result. The two clients share only the files in the home, so the first has to be closed
// before the second loads.
struct Check {
  // The rows come back as a JSON array, which compares in order, so a query that can return
  // several rows needs an ORDER BY.
  std::string query;
  std::string rows;  // JSON
};

struct DataCase {
  // Also makes the test's name, so two cases must not share a version: gtest rejects duplicate
  // names within a suite. Further expectations for the same migration go into `checks`.
  std::int64_t version;
  std::string setup;  // SQL run at the level before `version`
  // Migration 13 needs three: the tags, the links and the absence of its helper table. Of 'Piano'
  // (p1) and 'piano' (p2) the row p2 survives; t1 was linked to both and ends with one link, and
  // t2's link to p1 moves to p2.
  std::vector<Check> checks;
};

// The setups plant rows that tell the right rule from a near miss. In 28 the colours are mapped
// from their old values: 2 becomes 6 and 6 becomes 1, so updating number by number could carry a 2
// on through 6 to 1. In 21 the upcs ' 123 ' and '123' meet in one release ordered by title: 'A
// side' has the id b and still takes position 1, which ordering by id would give to a. In 25 the
// place inserted first, z-first, is kept, though a-second sorts before it.
const std::vector<DataCase> kCases = {
    {6,
     "INSERT INTO tracks (id, title, created_at) VALUES ('t1', 'One', '2020-05-01 10:00:00')",
     {{"SELECT id, list_id, added_at FROM tracks", R"([{"id":"t1","list_id":"stocks","added_at":"2020-05-01 10:00:00"}])"},
      {"SELECT id, name, sort_order FROM lists ORDER BY sort_order",
       R"([{"id":"inbox","name":"Inbox","sort_order":0},{"id":"stocks","name":"Audio stocks","sort_order":1}])"}}},
    {8,
     "INSERT INTO lists (id, name, sort_order) VALUES ('mine', 'Mine', 2);"
     "INSERT INTO tracks (id, title, list_id) VALUES ('t1', 'Waiting', 'inbox'), ('t2', 'Kept', 'mine')",
     {{"SELECT id, list_id FROM tracks ORDER BY id", R"([{"id":"t1","list_id":"stocks"},{"id":"t2","list_id":"mine"}])"},
      {"SELECT id FROM lists ORDER BY id", R"([{"id":"mine"},{"id":"stocks"}])"}}},
    {9,
     "INSERT INTO lists (id, name, sort_order) VALUES ('sync', 'Sync', 2);"
     "INSERT INTO platform_groups (id, name, sort_order, list_id) VALUES"
     " ('g-sync', 'Sync group', 1, 'sync'), ('g-gone', 'Old inbox group', 2, 'inbox'), ('g-loose', 'Loose', 3, NULL);"
     "INSERT INTO platforms (id, name, sort_order, group_id) VALUES ('p1', 'Pond5', 3, 'default-group'),"
     " ('p2', 'Envato', 1, 'g-sync'), ('p3', 'Orphan', 0, 'g-gone'), ('p4', 'Loose', 0, 'g-loose'),"
     " ('p5', 'Ungrouped', 0, NULL)",
     {{"SELECT list_id, platform_id, sort_order FROM list_platforms ORDER BY list_id, platform_id",
       R"([{"list_id":"stocks","platform_id":"p1","sort_order":3},{"list_id":"sync","platform_id":"p2","sort_order":1}])"}}},
    {10,
     "INSERT INTO platforms (id, name) VALUES ('1', 'Cello Lib'), ('2', '100audio'), ('3', 'Adobe / Music Revolution'),"
     " ('4', 'pond5'), ('5', 'YouTube ContentID'), ('6', 'ab')",
     {{"SELECT name, code FROM platforms ORDER BY name",
       R"([{"name":"100audio","code":"100"},{"name":"Adobe / Music Revolution","code":"ADB"},
           {"name":"Cello Lib","code":"CEL"},{"name":"YouTube ContentID","code":"CID"},
           {"name":"ab","code":"AB"},{"name":"pond5","code":"PON"}])"}}},
    {12,
     "INSERT INTO tracks (id, title, year) VALUES ('t1', 'Dated', 2019), ('t2', 'Undated', NULL)",
     {{"SELECT id, catalog_date FROM tracks ORDER BY id",
       R"([{"id":"t1","catalog_date":"2019-01-01"},{"id":"t2","catalog_date":null}])"}}},
    {13,
     "INSERT INTO tracks (id, title) VALUES ('t1', 'One'), ('t2', 'Two');"
     "INSERT INTO tags (id, name) VALUES ('g1', 'Guitar'), ('p1', 'Piano'), ('p2', 'piano'),"
     " ('d2', 'DRUMS'), ('d1', 'Drums');"
     "INSERT INTO track_tags (track_id, tag_id) VALUES ('t1', 'p1'), ('t1', 'p2'), ('t1', 'g1'),"
     " ('t2', 'p1'), ('t2', 'd2')",
     {{"SELECT id, name FROM tags ORDER BY id",
       R"([{"id":"d1","name":"drums"},{"id":"g1","name":"guitar"},{"id":"p2","name":"piano"}])"},
      {"SELECT track_id, tag_id FROM track_tags ORDER BY track_id, tag_id",
       R"([{"track_id":"t1","tag_id":"g1"},{"track_id":"t1","tag_id":"p2"},
           {"track_id":"t2","tag_id":"d1"},{"track_id":"t2","tag_id":"p2"}])"},
      {"SELECT count(*) AS n FROM sqlite_master WHERE name = '_tag_canon'", R"([{"n":0}])"}}},
    {14,
     "INSERT INTO tracks (id, title) VALUES ('t1', 'Typed lengths'), ('t2', 'Scanned'), ('t3', 'Bare');"
     "INSERT INTO track_versions (id, track_id, sort_order, file, duration) VALUES"
     " ('v4', 't1', 3, NULL, '0:30 0:15'), ('v1', 't1', 0, NULL, '1:30'), ('v2', 't1', 1, 'a.wav', '2:05'),"
     " ('v3', 't1', 2, NULL, '  '), ('v5', 't2', 0, 'b.wav', '3:00')",
     {{"SELECT id, durations, folder_path FROM tracks ORDER BY id",
       R"([{"id":"t1","durations":"1:30, 2:05, 0:30, 0:15","folder_path":null},
           {"id":"t2","durations":null,"folder_path":null},{"id":"t3","durations":null,"folder_path":null}])"},
      {"SELECT id FROM track_versions ORDER BY id", R"([{"id":"v2"},{"id":"v5"}])"}}},
    {15,
     "INSERT INTO tracks (id, title, durations) VALUES ('t1', 'Empty', NULL), ('t2', 'Blank', '  '),"
     " ('t3', 'Typed', '9:59'), ('t4', 'No versions', NULL);"
     "INSERT INTO track_versions (id, track_id, sort_order, file, duration) VALUES"
     " ('a', 't1', 1, 'x.wav', '1:00'), ('b', 't1', 0, 'y.wav', '0:45'), ('c', 't1', 2, 'z.wav', ''),"
     " ('d', 't2', 0, 'w.wav', '2:00'), ('e', 't3', 0, 'v.wav', '1:11')",
     {{"SELECT id, durations FROM tracks ORDER BY id",
       R"([{"id":"t1","durations":"0:45, 1:00"},{"id":"t2","durations":"2:00"},
           {"id":"t3","durations":"9:59"},{"id":"t4","durations":null}])"}}},
    {19,
     "INSERT INTO tracks (id, title, catalog_number) VALUES ('t1', 'Numbered', 7), ('t2', 'Unnumbered', NULL)",
     {{"SELECT id, catalog_no, typeof(catalog_no) AS kind FROM tracks ORDER BY id",
       R"([{"id":"t1","catalog_no":"7","kind":"text"},{"id":"t2","catalog_no":null,"kind":"null"}])"},
      {"SELECT count(*) AS n FROM pragma_table_info('tracks') WHERE name = 'catalog_number'", R"([{"n":0}])"}}},
    {21,
     "INSERT INTO tracks (id, title, upc) VALUES ('a', 'B side', ' 123 '), ('b', 'A side', '123'),"
     " ('c', 'Lone', '999'), ('d', 'Blank', '   '), ('e', 'None', NULL)",
     {{"SELECT r.upc, r.kind, r.title, rt.track_id, rt.position,"
       " length(r.id) = 32 AND r.id NOT GLOB '*[^0-9a-f]*' AS hex_id"
       " FROM releases r JOIN release_tracks rt ON rt.release_id = r.id ORDER BY r.upc, rt.position",
       R"([{"upc":"123","kind":"album","title":"A side","track_id":"b","position":1,"hex_id":1},
           {"upc":"123","kind":"album","title":"A side","track_id":"a","position":2,"hex_id":1},
           {"upc":"999","kind":"single","title":"Lone","track_id":"c","position":1,"hex_id":1}])"},
      {"SELECT count(*) AS releases, (SELECT count(*) FROM tracks WHERE upc IS NOT NULL) AS upcs FROM releases",
       R"([{"releases":2,"upcs":0}])"}}},
    {25,
     "INSERT INTO places (id, path) VALUES ('z-first', '/music/a'), ('a-second', '/music/a');"
     "INSERT INTO places (id, path, backup_of) VALUES ('p3', '/music/b', 'a-second'), ('p4', '/music/c', 'z-first'),"
     " ('p5', '/music/d', 'ghost'), ('p6', '/music/e', NULL)",
     {{"SELECT id, path, backup_of FROM places ORDER BY path",
       R"([{"id":"z-first","path":"/music/a","backup_of":null},{"id":"p3","path":"/music/b","backup_of":null},
           {"id":"p4","path":"/music/c","backup_of":"z-first"},{"id":"p5","path":"/music/d","backup_of":null},
           {"id":"p6","path":"/music/e","backup_of":null}])"}}},
    {28,
     "INSERT INTO wip_stages (id, name, color, sort_order) VALUES ('s0', 'a', 0, 0), ('s1', 'b', 1, 1),"
     " ('s2', 'c', 2, 2), ('s3', 'd', 3, 3), ('s4', 'e', 4, 4), ('s5', 'f', 5, 5), ('s6', 'g', 6, 6),"
     " ('s7', 'h', 7, 7), ('s8', 'i', 8, 8), ('s9', 'j', 9, 9), ('s12', 'k', 12, 10)",
     {{"SELECT group_concat(color, ' ' ORDER BY sort_order) AS colors FROM wip_stages",
       R"([{"colors":"0 9 6 3 5 10 1 12 2 9 12"}])"}}},
    {29,
     "INSERT INTO tracks (id, title, notes) VALUES ('t1', 'No notes', NULL),"
     " ('t2', 'Noted', 'Old notes  ' || char(10, 10)), ('t3', 'Blank feedback', 'keep'), ('t4', 'Blank notes', '   ');"
     "INSERT INTO track_feedback (id, track_id, author, text, created_at) VALUES"
     " ('f1', 't1', '', 'a', '2024-01-01 10:00:00'),"
     " ('f2', 't1', 'Anna', 'b' || char(13, 10) || 'c', '2024-01-01 10:00:00'),"
     " ('f3', 't1', 'Bob', ' ' || char(13, 10, 9), '2024-01-01 09:00:00'),"
     " ('g2', 't2', ' Max' || char(10), '  fine' || char(13), '2024-02-02 00:00:00'),"
     " ('g1', 't2', char(9), 'early' || char(13) || 'line', '2024-02-01 00:00:00'),"
     " ('h1', 't3', 'Zed', char(13, 10) || '  ', '2024-03-01 00:00:00'),"
     " ('k1', 't4', 'Kim', 'x', '2024-03-01 00:00:00')",
     {{"SELECT id, notes FROM tracks ORDER BY id",
       R"([{"id":"t1","notes":"a\nAnna: b c"},{"id":"t2","notes":"Old notes\n\nearly line\nMax: fine"},
           {"id":"t3","notes":"keep"},{"id":"t4","notes":"Kim: x"}])"},
      {"SELECT count(*) AS n FROM track_feedback", R"([{"n":0}])"}}},
};

// gtest finds this by argument-dependent lookup when it prints a parameter, so it has to stay in
// DataCase's namespace; without it a failure would show the struct as raw bytes.
void PrintTo(const DataCase& c, std::ostream* out) { *out << "migration " << c.version; }

class DataMigration : public ::testing::TestWithParam<DataCase> {};

TEST_P(DataMigration, TransformsTheRowsOfTheLevelBefore) {
  const DataCase& c = GetParam();
  BridgeHome home;
  {
    // The setup must fit the schema of this level, not the newest one: case 19 still writes
    // catalog_number, a column its own check expects to be gone afterwards.
    BridgeClient before(home.app, migrations_up_to(c.version - 1));
    before.load();
    before.execute(c.setup);
    before.close();
  }
  // Stops at the tested level because a later migration could change the rows again: case 14
  // expects t2 to have no durations although its version v5 lasts 3:00, and case 15 shows the next
  // migration filling such gaps from the versions.
  BridgeClient after(home.app, migrations_up_to(c.version));
  after.load();
  // In case 29, f1 and f2 of t1 carry the same time and follow by id. The empty author leaves a
  // plain 'a', the line break in Anna's text becomes one space, and Bob's blank text is dropped,
  // so the notes are the two lines 'a' and 'Anna: b c'.
  for (const Check& check : c.checks) {
    // Both sides are parsed values, so the layout of the raw strings does not matter but types do:
    // in case 19 catalog_no must be the string "7", not the number 7.
    EXPECT_EQ(after.select(check.query), Json::parse(check.rows)) << check.query;
  }
}

// Names a case by its version, as in Migration21. The default would be its index in the table,
// here 9, which shifts when a case is inserted before it.
INSTANTIATE_TEST_SUITE_P(Catalogue, DataMigration, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return "Migration" + std::to_string(info.param.version); });

}  // namespace
}  // namespace quillmar::testing
