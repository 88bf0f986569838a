// A new catalogue: the schema the migrations leave, read back from SQLite's
// own catalogue (table_info, index lists, sqlite_master), and its seed rows.
#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <map>
#include <string>
#include <vector>

#include "bridge_client.h"
#include "migrations/migrations.h"

namespace quillmar::testing {
namespace {

using framework::Json;

// One table's expected shape. The vectors are compared whole with what the fixture's helpers read
// back, so order, spacing and letter case all count, and an empty vector asserts that the table
// has no such entry.
struct ExpectedTable {
  // The parts stand in the order columns_of appends them. PK n is the column's 1-based place in
  // the primary key. "id TEXT PK 1" has no NOT NULL because SQLite does not report one for a text
  // primary key unless it was declared.
  std::vector<std::string> columns;       // "name TYPE [NOT NULL] [DEFAULT x] [PK n]", physical order
  // Declaration order, one entry per key column, as foreign_keys_of returns them.
  std::vector<std::string> foreign_keys;  // "column -> table(column) ON DELETE action"
  // Columns are joined by a comma with no space, as in "track_id,platform_id". Uniqueness made by
  // CREATE UNIQUE INDEX belongs in kExpectedIndexes instead, which is why tags(name) is listed
  // here and its NOCASE twin there.
  std::vector<std::string> unique;        // column lists of UNIQUE constraints
};

// SQLite reports a default as the text of its expression, without the outer parentheses of the
// declaration, so this is compared as text and no time value is involved.
const std::string kNow = "DEFAULT datetime('now')";

// Keyed by table name and shared by three tests: the table list, the shape of each table, and the
// check that unseeded tables are empty. A new table needs an entry here and a new total in the
// first test.
const std::map<std::string, ExpectedTable>& expected_tables() {
  // Built on the first call and kept, so the returned reference stays valid for the rest of the
  // run.
  static const std::map<std::string, ExpectedTable> tables = {
      {"tracks",
       {{"id TEXT PK 1", "title TEXT NOT NULL", "year INTEGER", "bpm TEXT", "genre TEXT", "subgenre TEXT",
         "mood TEXT", "theme TEXT", "description TEXT", "isrc TEXT", "iswc TEXT", "upc TEXT", "notes TEXT",
         "duplicate_flag TEXT", "extra_fields TEXT", "created_at TEXT NOT NULL " + kNow,
         "updated_at TEXT NOT NULL " + kNow, "stage TEXT NOT NULL DEFAULT 'catalog'",
         "stems INTEGER NOT NULL DEFAULT 0", "list_id TEXT", "added_at TEXT", "catalog_date TEXT", "durations TEXT",
         "folder_path TEXT", "catalog_no TEXT", "catalog_date_precision TEXT", "project_folder TEXT",
         "project_file TEXT", "project_file_manual INTEGER NOT NULL DEFAULT 0", "stems_folder TEXT",
         "files_state TEXT", "musical_key TEXT", "wip_stage_id TEXT", "wip_sort REAL", "touched_at TEXT"},
        {},
        {}}},
      {"platforms",
       {{"id TEXT PK 1", "name TEXT NOT NULL", "sort_order INTEGER NOT NULL DEFAULT 0", "group_id TEXT",
         "hidden INTEGER NOT NULL DEFAULT 0", "code TEXT"},
        {},
        {"name"}}},
      {"track_platform_status",
       {{"id TEXT PK 1", "track_id TEXT NOT NULL", "platform_id TEXT NOT NULL",
         "status TEXT NOT NULL DEFAULT 'not_marked'", "name_on_platform TEXT", "updated_at TEXT NOT NULL " + kNow},
        {"track_id -> tracks(id) ON DELETE CASCADE", "platform_id -> platforms(id) ON DELETE CASCADE"},
        {"track_id,platform_id"}}},
      {"tags", {{"id TEXT PK 1", "name TEXT NOT NULL"}, {}, {"name"}}},
      {"track_tags",
       {{"track_id TEXT NOT NULL PK 1", "tag_id TEXT NOT NULL PK 2"},
        {"track_id -> tracks(id) ON DELETE CASCADE", "tag_id -> tags(id) ON DELETE CASCADE"},
        {}}},
      {"track_versions",
       {{"id TEXT PK 1", "track_id TEXT NOT NULL", "label TEXT", "duration TEXT",
         "sort_order INTEGER NOT NULL DEFAULT 0", "file TEXT", "kind TEXT NOT NULL DEFAULT 'version'",
         "kind_manual INTEGER NOT NULL DEFAULT 0", "path TEXT", "size INTEGER"},
        {"track_id -> tracks(id) ON DELETE CASCADE"},
        {}}},
      {"track_title_history",
       {{"id TEXT PK 1", "track_id TEXT NOT NULL", "platform_id TEXT", "old_title TEXT NOT NULL",
         "changed_at TEXT NOT NULL " + kNow},
        {"track_id -> tracks(id) ON DELETE CASCADE", "platform_id -> platforms(id) ON DELETE SET NULL"},
        {}}},
      {"platform_groups",
       {{"id TEXT PK 1", "name TEXT NOT NULL", "sort_order INTEGER NOT NULL DEFAULT 0", "list_id TEXT"}, {}, {}}},
      {"lists",
       {{"id TEXT PK 1", "name TEXT NOT NULL", "sort_order INTEGER NOT NULL DEFAULT 0",
         "created_at TEXT NOT NULL " + kNow, "archived INTEGER NOT NULL DEFAULT 0", "color TEXT"},
        {},
        {}}},
      {"list_platforms",
       {{"list_id TEXT NOT NULL PK 1", "platform_id TEXT NOT NULL PK 2", "sort_order INTEGER NOT NULL DEFAULT 0"},
        {"list_id -> lists(id) ON DELETE CASCADE", "platform_id -> platforms(id) ON DELETE CASCADE"},
        {}}},
      {"track_attributes",
       {{"track_id TEXT NOT NULL PK 1", "list_id TEXT NOT NULL PK 2", "value TEXT NOT NULL PK 3"},
        {"track_id -> tracks(id) ON DELETE CASCADE"},
        {}}},
      {"app_state", {{"key TEXT PK 1", "value TEXT NOT NULL", "updated_at TEXT NOT NULL " + kNow}, {}, {}}},
      {"releases",
       {{"id TEXT PK 1", "title TEXT NOT NULL", "kind TEXT NOT NULL DEFAULT 'album'", "released_by TEXT",
         "release_date TEXT", "release_date_precision TEXT", "link TEXT", "upc TEXT",
         "created_at TEXT NOT NULL " + kNow, "updated_at TEXT NOT NULL " + kNow,
         "kind_manual INTEGER NOT NULL DEFAULT 0"},
        {},
        {}}},
      {"release_tracks",
       {{"release_id TEXT NOT NULL PK 1", "track_id TEXT NOT NULL PK 2", "position INTEGER NOT NULL DEFAULT 0",
         "isrc TEXT"},
        {"release_id -> releases(id) ON DELETE CASCADE", "track_id -> tracks(id) ON DELETE CASCADE"},
        {}}},
      {"places",
       {{"id TEXT PK 1", "path TEXT NOT NULL", "volume_uuid TEXT", "volume_name TEXT", "volume_root TEXT",
         "added_at TEXT NOT NULL " + kNow, "sort_order INTEGER NOT NULL DEFAULT 0", "backup_of TEXT"},
        {},
        {}}},
      {"folder_inbox", {{"path TEXT PK 1", "hidden_at TEXT NOT NULL " + kNow}, {}, {}}},
      {"file_answers", {{"path TEXT PK 1", "answer TEXT NOT NULL", "at TEXT NOT NULL " + kNow}, {}, {}}},
      {"wip_stages",
       {{"id TEXT PK 1", "name TEXT NOT NULL", "color INTEGER NOT NULL DEFAULT 0", "sort_order INTEGER NOT NULL"},
        {},
        {}}},
      {"track_todos",
       {{"id TEXT PK 1", "track_id TEXT NOT NULL", "text TEXT NOT NULL", "done INTEGER NOT NULL DEFAULT 0",
         "sort_order INTEGER NOT NULL", "created_at TEXT NOT NULL " + kNow},
        {"track_id -> tracks(id) ON DELETE CASCADE"},
        {}}},
      {"track_fixes",
       {{"id TEXT PK 1", "track_id TEXT NOT NULL", "at_sec INTEGER NOT NULL", "text TEXT NOT NULL",
         "done INTEGER NOT NULL DEFAULT 0", "created_at TEXT NOT NULL " + kNow},
        {"track_id -> tracks(id) ON DELETE CASCADE"},
        {}}},
      {"track_feedback",
       {{"id TEXT PK 1", "track_id TEXT NOT NULL", "author TEXT NOT NULL DEFAULT ''", "text TEXT NOT NULL",
         "created_at TEXT NOT NULL " + kNow},
        {"track_id -> tracks(id) ON DELETE CASCADE"},
        {}}},
      {"todo_templates", {{"id TEXT PK 1", "name TEXT NOT NULL", "sort_order INTEGER NOT NULL"}, {}, {}}},
      {"todo_template_items",
       {{"id TEXT PK 1", "template_id TEXT NOT NULL", "text TEXT NOT NULL", "sort_order INTEGER NOT NULL"},
        {"template_id -> todo_templates(id) ON DELETE CASCADE"},
        {}}},
  };
  return tables;
}

// index name → "table(columns)" with UNIQUE and collations spelled out.
const std::map<std::string, std::string> kExpectedIndexes = {
    {"idx_tps_track", "track_platform_status(track_id)"},
    {"idx_tps_platform", "track_platform_status(platform_id)"},
    {"idx_track_tags_tag", "track_tags(tag_id)"},
    {"idx_tracks_stage", "tracks(stage)"},
    {"idx_tracks_list", "tracks(list_id)"},
    {"idx_platform_groups_list", "platform_groups(list_id)"},
    {"idx_list_platforms_list", "list_platforms(list_id)"},
    {"idx_list_platforms_platform", "list_platforms(platform_id)"},
    {"idx_track_attributes_track", "track_attributes(track_id)"},
    {"idx_track_attributes_list", "track_attributes(list_id)"},
    {"idx_tags_name_nocase", "UNIQUE tags(name COLLATE NOCASE)"},
    {"idx_release_tracks_track", "release_tracks(track_id)"},
    {"idx_track_versions_track", "track_versions(track_id)"},
    {"places_path", "UNIQUE places(path)"},
    {"idx_track_todos_track", "track_todos(track_id,sort_order)"},
    {"idx_track_fixes_track", "track_fixes(track_id,at_sec)"},
    {"idx_track_feedback_track", "track_feedback(track_id,created_at)"},
};

// The position gives the version: entry i describes version i + 1, so "initial schema" is version
// 1 and the last entry is version 29. Inserting in the middle would shift every later pair.
const std::vector<std::string> kDescriptions = {
    "initial schema",
    "track production stage",
    "platform groups and hidden flag",
    "track stems flag",
    "track version source filename",
    "lists and per-track list membership",
    "per-list platform groups",
    "retire the Inbox list in favor of the In progress stage",
    "global platforms + list_platforms membership",
    "editable platform code",
    "per-track custom vocabulary values",
    "track catalog date",
    "case-insensitive tags",
    "durations as a track field + remembered folder",
    "durations for already-scanned tracks",
    "app_state: vocabularies, fields and column order live in the DB",
    "lists: archived flag to tuck a list into a quiet archive",
    "lists: per-list colour",
    "tracks: catalog number becomes a text label",
    "tracks: how much of the date was meant (day / month / year)",
    "releases: albums, EPs, singles and packs; UPC moves to the release",
    "releases: type is automatic until picked by hand",
    "track files: places, project and stems, version kinds",
    "track rule: file answers, backup places",
    "places: one row per folder",
    "in progress board: key field",
    "in progress board: stages, to-do, fix notes, feedback, templates",
    "stage colours: list palette numbers to the 12-hue stage wheel",
    "feedback moves into the track's notes",
};

class NewCatalogue : public ::testing::Test {
 protected:
  // Runs before each test body, so the queries of the tests and helpers come after load().
  void SetUp() override { bridge.load(); }

  // Renders each column as one string. For tag_id of track_tags, notnull is 1, there is no default
  // and pk is 2, which gives "tag_id TEXT NOT NULL PK 2".
  std::vector<std::string> columns_of(const std::string& table) {
    std::vector<std::string> out;
    for (const Json& c : bridge.select("SELECT * FROM pragma_table_info(?) ORDER BY cid", {table})) {
      std::string text = c["name"].get<std::string>() + " " + c["type"].get<std::string>();
      if (c["notnull"] == 1) text += " NOT NULL";
      // The field is null when no default was declared, and reading null as a string would throw.
      // A text default keeps its SQL quotes: 'catalog' stays quoted, and an empty string appears
      // as ''.
      if (!c["dflt_value"].is_null()) text += " DEFAULT " + c["dflt_value"].get<std::string>();
      // pk is 0 for a column outside the primary key, otherwise its 1-based place in it.
      if (c["pk"] != 0) text += " PK " + std::to_string(c["pk"].get<int>());
      out.push_back(text);
    }
    return out;
  }

  // Renders foreign keys as "column -> table(column) ON DELETE action". A key declared without an
  // action would read NO ACTION.
  std::vector<std::string> foreign_keys_of(const std::string& table) {
    std::vector<std::string> out;
    // SQLite numbers foreign keys from the last declared to the first, so descending ids restore
    // the declaration order: in track_platform_status, track_id has id 1 and platform_id id 0. seq
    // orders the columns inside one composite key.
    for (const Json& k : bridge.select("SELECT * FROM pragma_foreign_key_list(?) ORDER BY id DESC, seq", {table})) {
      out.push_back(k["from"].get<std::string>() + " -> " + k["table"].get<std::string>() + "(" +
                    k["to"].get<std::string>() + ") ON DELETE " + k["on_delete"].get<std::string>());
    }
    return out;
  }

  // Joins an index's key columns in index order, naming a collation only when it differs from the
  // default. Used both for named indexes and for the automatic ones behind UNIQUE constraints.
  std::string index_columns(const std::string& index) {
    std::string out;
    // index_xinfo is used because index_info does not report collations. It also lists the
    // trailing columns SQLite adds to find the table row, and key = 1 drops those.
    for (const Json& c : bridge.select("SELECT * FROM pragma_index_xinfo(?) WHERE key = 1 ORDER BY seqno", {index})) {
      if (!out.empty()) out += ",";
      out += c["name"].get<std::string>();
      // BINARY is SQLite's default and is left out, so a plain index reads "stage" while the tag
      // index reads "name COLLATE NOCASE".
      if (c["coll"] != "BINARY") out += " COLLATE " + c["coll"].get<std::string>();
    }
    return out;
  }

  // Reads the UNIQUE constraints through the automatic indexes that enforce them.
  std::vector<std::string> unique_constraints_of(const std::string& table) {
    std::vector<std::string> out;
    // Origin 'u' marks a UNIQUE constraint. Primary keys have 'pk' and CREATE INDEX has 'c'; those
    // are covered by the PK parts of the columns and by the named-index test.
    for (const Json& i : bridge.select("SELECT name FROM pragma_index_list(?) WHERE origin = 'u' ORDER BY name", {table})) {
      out.push_back(index_columns(i["name"]));
    }
    return out;
  }

  // Must be declared before bridge: members are built in declaration order and bridge's
  // initialiser reads home.app. Destruction runs the other way, so bridge goes first.
  BridgeHome home;
  // Takes the same migration list that the digest test later compares with the recorded rows.
  BridgeClient bridge{home.app, migrations::all()};
};

// Compares complete name lists, so a leftover table from a migration fails just as a missing one
// does.
TEST_F(NewCatalogue, HasTheProgramsTablesAndTheRecordTableOnly) {
  std::vector<std::string> names;
  // Names starting with sqlite_ are reserved for SQLite's own tables and are skipped. _migrations
  // does not match the pattern, so it stays in the result.
  for (const Json& row :
       bridge.select("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%' ORDER BY name")) {
    names.push_back(row["name"]);
  }
  // The record table holds the applied migrations and has no entry in expected_tables, so it is
  // added by hand.
  std::vector<std::string> expected{"_migrations"};
  for (const auto& [name, table] : expected_tables()) expected.push_back(name);
  // Byte order, the same as SQLite's default ordering of text, so both lists can be compared
  // element by element.
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(names, expected);
  // A map silently drops a repeated key, so the total also catches a table name entered twice.
  EXPECT_EQ(expected_tables().size(), 23u);
  // Views and triggers have their own types in sqlite_master and would escape the table query
  // above.
  EXPECT_EQ(bridge.select("SELECT count(*) AS n FROM sqlite_master WHERE type IN ('view', 'trigger')")[0]["n"], 0);
  // A virtual table has type 'table', so only its CREATE text tells it apart.
  EXPECT_EQ(bridge.select("SELECT count(*) AS n FROM sqlite_master WHERE sql LIKE 'CREATE VIRTUAL%'")[0]["n"], 0);
}

// Each comparison is non-fatal and carries the table's name, so one run reports the differences of
// every table.
TEST_F(NewCatalogue, TablesHaveTheirColumnsKeysAndConstraintsInPhysicalOrder) {
  for (const auto& [name, table] : expected_tables()) {
    SCOPED_TRACE(name);
    EXPECT_EQ(columns_of(name), table.columns);
    EXPECT_EQ(foreign_keys_of(name), table.foreign_keys);
    EXPECT_EQ(unique_constraints_of(name), table.unique);
  }
}

// Compares whole maps, so an extra index fails as well as a missing or changed one.
TEST_F(NewCatalogue, HasTheSeventeenNamedIndexes) {
  std::map<std::string, std::string> found;
  // Automatic indexes for primary keys and UNIQUE constraints have no SQL text, so this keeps only
  // those made by CREATE INDEX.
  for (const Json& row : bridge.select("SELECT name, tbl_name FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL")) {
    const std::string name = row["name"];
    // index_columns does not tell uniqueness, so it is read from the index list of the owning
    // table. The column name is quoted because UNIQUE is an SQL keyword. Row 0 exists because the
    // index name came from that same table's catalogue entry.
    const bool unique =
        bridge.select("SELECT \"unique\" AS u FROM pragma_index_list(?) WHERE name = ?", {row["tbl_name"], name})[0]["u"] == 1;
    // Builds the form used in kExpectedIndexes, such as "UNIQUE places(path)" or
    // "track_fixes(track_id,at_sec)".
    found[name] = (unique ? "UNIQUE " : "") + row["tbl_name"].get<std::string>() + "(" + index_columns(name) + ")";
  }
  EXPECT_EQ(found, kExpectedIndexes);
}

TEST_F(NewCatalogue, IsSeededWithTheAudioStocksListAndTheDefaultGroupOnly) {
  // No ORDER BY is needed for a single expected row; a second row would make the array longer and
  // fail.
  EXPECT_EQ(bridge.select("SELECT id, name, sort_order, archived, color FROM lists"),
            Json::parse(R"([{"id":"stocks","name":"Audio stocks","sort_order":1,"archived":0,"color":null}])"));
  // The group must point at the list seeded above. platform_groups declares no foreign key, so
  // SQLite itself would accept any list_id here.
  EXPECT_EQ(bridge.select("SELECT id, name, sort_order, list_id FROM platform_groups"),
            Json::parse(R"([{"id":"default-group","name":"Platforms","sort_order":0,"list_id":"stocks"}])"));
  for (const auto& [name, table] : expected_tables()) {
    // These two hold the seed rows checked above; the remaining tables must be empty, wip_stages
    // and app_state included.
    if (name == "lists" || name == "platform_groups") continue;
    SCOPED_TRACE(name);
    // A table name cannot be a bound value, so it is joined into the query; the names come from
    // the constant table above.
    EXPECT_EQ(bridge.select("SELECT count(*) AS n FROM " + name)[0]["n"], 0);
  }
}

// Two lowercase digits per byte, high half first: 0x3f gives "3f". The loop reads unsigned char,
// because a negative char would index before the digit table.
std::string hex(const std::string& bytes) {
  static const char* digits = "0123456789abcdef";
  std::string out;
  for (unsigned char b : bytes) {
    out += digits[b >> 4];
    out += digits[b & 15];
  }
  return out;
}

// Hashes the text's bytes by length, without a terminator. SHA-384 gives 48 bytes, so the result
// has 96 digits.
std::string sha384_hex(const std::string& text) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  EVP_Digest(text.data(), text.size(), digest, &length, EVP_sha384(), nullptr);
  // The length is passed because a digest may contain zero bytes, which would cut a C string
  // short.
  return hex(std::string(reinterpret_cast<char*>(digest), length));
}

// Ties three sources together by position: the recorded rows, the migration list and
// kDescriptions. The recorded digest must be that of the exact SQL text, so even a change in white
// space alters it.
TEST_F(NewCatalogue, RecordsEveryMigrationWithItsDescriptionAndTheDigestOfItsText) {
  // SQLite's hex() writes capitals, hence lower() to match the helper above. It accepts text as
  // well as blobs, so typeof is selected separately to prove the column's storage type.
  const Json rows = bridge.select(
      "SELECT version, description, success, lower(hex(checksum)) AS checksum, typeof(checksum) AS kind,"
      " execution_time, installed_on FROM _migrations ORDER BY version");
  const auto list = migrations::all();
  // Fatal checks, since the loop indexes the migration list and kDescriptions by row number.
  ASSERT_EQ(rows.size(), 29u);
  ASSERT_EQ(list.size(), 29u);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(i + 1);
    // Versions run from 1 without gaps, so row 0 must hold version 1 and row 28 version 29.
    EXPECT_EQ(rows[i]["version"], i + 1);
    EXPECT_EQ(list[i].version, static_cast<std::int64_t>(i + 1));
    EXPECT_EQ(rows[i]["description"], kDescriptions[i]);
    EXPECT_EQ(rows[i]["success"], 1);
    EXPECT_EQ(rows[i]["kind"], "blob");
    EXPECT_EQ(rows[i]["checksum"], sha384_hex(list[i].sql));
    // Zero is allowed, as a quick migration may round down to it.
    EXPECT_GE(rows[i]["execution_time"].get<std::int64_t>(), 0);
    EXPECT_TRUE(rows[i]["installed_on"].is_string());
  }
}

// WAL mode is stored in the database file, but foreign key enforcement belongs to each connection
// and is normally off until switched on. That is why the second half tries a real write instead of
// looking at the schema.
TEST_F(NewCatalogue, IsAWalFileWithForeignKeysOn) {
  EXPECT_EQ(bridge.select("PRAGMA journal_mode"), Json::parse(R"([{"journal_mode":"wal"}])"));
  // Neither parent row exists, so the insert must be refused. Without enforcement it would
  // succeed, and the CASCADE rules checked above would do nothing.
  EXPECT_EQ(bridge.error_of("plugin:sql|execute", {{"db", kCatalogue},
                                                  {"query", "INSERT INTO track_tags (track_id, tag_id) VALUES (?, ?)"},
                                                  {"values", {"no-track", "no-tag"}}}),
            "FOREIGN KEY constraint failed");
}

}  // namespace
}  // namespace quillmar::testing
