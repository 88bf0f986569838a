// The bridge's select, execute, load and close as the windows use them.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <atomic>
#include <thread>
#include <vector>

#include "bridge_client.h"
#include "migrations/migrations.h"

namespace quillmar::testing {
namespace {

using framework::Json;

// Each test gets its own home and a bridge whose catalogue is already loaded and migrated, so row
// counts start from what the migrations leave and no test sees another's rows.
class Bridge : public ::testing::Test {
 protected:
  void SetUp() override { bridge.load(); }

  // Sends the same request as `BridgeClient::select`, but through `error_of`, which hands back the
  // error text for comparison.
  std::string select_refusal(const std::string& sql, Json values = Json::array()) {
    return bridge.error_of("plugin:sql|select", {{"db", kCatalogue}, {"query", sql}, {"values", std::move(values)}});
  }
  std::string execute_refusal(const std::string& sql, Json values = Json::array()) {
    return bridge.error_of("plugin:sql|execute", {{"db", kCatalogue}, {"query", sql}, {"values", std::move(values)}});
  }

  // Declared before `bridge`, whose initializer uses `home.app`; members are destroyed in reverse,
  // so the bridge also goes first.
  BridgeHome home;
  BridgeClient bridge{home.app, migrations::all()};
};

// "?, ?, ..." with `count` placeholders.
std::string placeholders(std::size_t count) {
  std::string out;
  // The comma goes in front of every placeholder but the first: a count of 3 gives "?, ?, ?" and 0
  // gives an empty string.
  for (std::size_t i = 0; i < count; ++i) out += i ? ", ?" : "?";
  return out;
}

// `bound` and `read_back` differ where SQLite has no such type: true comes back as the integer 1,
// and an array comes back as its JSON text.
struct ValueCase {
  Json bound;
  Json read_back;
  std::string sqlite_type;
};

TEST_F(Bridge, BindsValuesByPositionAndReadsThemBackWithTheirTypes) {
  // 9007199254740993 is 2^53 + 1, which a double cannot hold; a detour through floating point
  // would bring back a neighbouring number. The empty string must stay text and not turn into
  // null.
  const std::vector<ValueCase> cases = {
      {"'); DROP TABLE tracks; --", "'); DROP TABLE tracks; --", "text"},
      {"? AND 1 = 1", "? AND 1 = 1", "text"},
      {"Ünïcødé ✓ «ёлка»", "Ünïcødé ✓ «ёлка»", "text"},
      {"", "", "text"},
      {42, 42, "integer"},
      {-7, -7, "integer"},
      {9007199254740993LL, 9007199254740993LL, "integer"},
      {2.5, 2.5, "real"},
      {true, 1, "integer"},
      {false, 0, "integer"},
      {nullptr, nullptr, "null"},
      {Json::parse(R"([1,"a"])"), R"([1,"a"])", "text"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bound.dump());
    // The value is bound twice so that one row shows both what comes back and the storage class
    // SQLite gave it.
    EXPECT_EQ(bridge.select("SELECT ? AS v, typeof(?) AS kind", {c.bound, c.bound}),
              Json::array({{{"v", c.read_back}, {"kind", c.sqlite_type}}}));
  }
}

TEST_F(Bridge, StoresTextThatLooksLikeSqlAsText) {
  const std::string title = "x'); DELETE FROM tracks; DROP TABLE platforms; --";
  bridge.execute("INSERT INTO tracks (id, title) VALUES (?, ?)", {"t1", title});
  // A second row gives the count something to lose: had the first title run as SQL, its DELETE
  // would have emptied the table.
  bridge.execute("INSERT INTO tracks (id, title) VALUES (?, ?)", {"t2", "second"});
  EXPECT_EQ(bridge.select("SELECT title FROM tracks WHERE id = ?", {"t1"}), Json::array({{{"title", title}}}));
  EXPECT_EQ(bridge.select("SELECT count(*) AS n FROM tracks"), Json::parse(R"([{"n":2}])"));
  // An answer of 0 still proves that the table exists, because a dropped one would raise an error.
  EXPECT_EQ(bridge.select("SELECT count(*) AS n FROM platforms"), Json::parse(R"([{"n":0}])"));
}

TEST_F(Bridge, AnswersRowsAsObjectsKeyedByColumnName) {
  EXPECT_EQ(bridge.select("SELECT 1 AS a, 'x' AS b, NULL AS c UNION ALL SELECT 2, 'y', 0.5"),
            Json::parse(R"([{"a":1,"b":"x","c":null},{"a":2,"b":"y","c":0.5}])"));
  EXPECT_EQ(bridge.select("SELECT id FROM tracks"), Json::array());
  // A row is an object keyed by name, so of two columns with the same name the later value stands.
  EXPECT_EQ(bridge.select("SELECT 1 AS a, 2 AS a"), Json::parse(R"([{"a":2}])"));
  // The explicit length of 28 is 14 characters, the zero byte and 13 more, which carries the
  // second statement into the string. Only the first is answered, so the SQL ends at the zero
  // byte.
  EXPECT_EQ(bridge.select(std::string("SELECT 1 AS a;\0SELECT 2 AS b", 28)), Json::parse(R"([{"a":1}])"));
  // The comment after the semicolon holds no statement, and must be neither an error nor an extra
  // row.
  EXPECT_EQ(bridge.select("SELECT 1 AS a; -- the end"), Json::parse(R"([{"a":1}])"));
  // Rows of all statements land in one array in statement order, each keyed by its own statement's
  // columns.
  EXPECT_EQ(bridge.select("SELECT 1 AS a; SELECT 2 AS b UNION ALL SELECT 3"), Json::parse(R"([{"a":1},{"b":2},{"b":3}])"));
  // A blob travels as an array of byte values, an empty one as an empty array and not as null.
  EXPECT_EQ(bridge.select("SELECT x'00ff10' AS b, x'' AS empty"), Json::parse(R"([{"b":[0,255,16],"empty":[]}])"));
  // Text that is not valid UTF-8 still reaches the page, marked where it is damaged.
  EXPECT_EQ(bridge.select("SELECT CAST(x'41ff42c3' AS TEXT) AS t"), Json::array({{{"t", "A\uFFFDB\uFFFD"}}}));
  // Quotes, backslashes, control characters and other scripts come back as stored.
  const std::string awkward = "say \"hi\" \\ tab\there\nnew line \x01 «Дождь» 🎹";
  // Inside a quoted SQL identifier a doubled quote stands for one, so the column's key is `odd
  // "name`.
  EXPECT_EQ(bridge.select("SELECT ? AS t, ? AS \"odd \"\"name\"", {awkward, 1.25}),
            Json::array({{{"t", awkward}, {"odd \"name", 1.25}}}));
}

// The rows a column answer stands for, read as the page's select does.
Json rows_of_columns(const Json& answer) {
  // A column answer holds one `texts` list shared by its blocks. A block gives its number of rows,
  // its column names, a `coded` flag for each column, and cells addressed by column first and row
  // second. In a coded column a cell of 1 stands for `texts[1]`; in the others the cell is the
  // value itself.
  Json rows = Json::array();
  const Json& texts = answer.at("texts");
  for (const Json& block : answer.at("blocks")) {
    const auto count = block.at("rows").get<std::size_t>();
    for (std::size_t row = 0; row < count; ++row) {
      Json object = Json::object();
      for (std::size_t column = 0; column < block.at("columns").size(); ++column) {
        const Json& cell = block.at("cells").at(column).at(row);
        // Null stays null in a coded column too, and must not be used as an index.
        const bool coded = block.at("coded").at(column).get<bool>() && !cell.is_null();
        // Assigning by name lets a later column of the same name overwrite the earlier one, as in
        // the row form.
        object[block.at("columns").at(column).get<std::string>()] = coded ? texts.at(cell.get<std::size_t>()) : cell;
      }
      rows.push_back(std::move(object));
    }
  }
  return rows;
}

TEST_F(Bridge, AnswersInColumnsTheSameRowsWithEachRepeatedTextOnce) {
  bridge.execute("INSERT INTO tracks (id, title) VALUES ('t1', 'Rain'), ('t2', 'Rain'), ('t3', ?), ('t4', 'Rain')",
                 {"quote \" back \\ \u2028 \u2029 nul \x01"});
  using namespace std::string_literals;
  // The `s` suffix keeps what follows the embedded zero byte; a plain literal would be cut off
  // there on conversion to a string.
  const std::string awkward = "say \"hi\" \\ tab\there\nnew line \x01 \0 «Дождь» 🎹"s;
  // Each pair is a query and its bound values. Between them they cover columns of mixed types, no
  // rows, doubled names, several statements, a number among repeated texts, blobs, damaged text
  // and a number too large for a double.
  const std::vector<std::pair<std::string, Json>> cases = {
      {"SELECT id, title FROM tracks ORDER BY id", Json::array()},
      {"SELECT 1 AS a, 'x' AS b, NULL AS c UNION ALL SELECT 2, 'y', 0.5 UNION ALL SELECT 'z', NULL, NULL", Json::array()},
      {"SELECT id FROM tracks WHERE 0", Json::array()},
      {"SELECT 1 AS a, 2 AS a", Json::array()},
      {"SELECT 'x' AS a; SELECT 2 AS b UNION ALL SELECT 'x'", Json::array()},
      {"SELECT 'x' AS a UNION ALL SELECT 'x' UNION ALL SELECT 3 UNION ALL SELECT 'x'", Json::array()},
      {"SELECT x'00ff10' AS b, x'' AS empty", Json::array()},
      {"SELECT CAST(x'41ff42c3' AS TEXT) AS t, CAST(x'41ff42c3' AS TEXT) AS u", Json::array()},
      {"SELECT ? AS t, ? AS \"odd \"\"name\", ? AS big, 1e308 * 10 AS inf", Json::array({awkward, 1.25, -9007199254740993})},
  };
  // The row form is the reference here: whatever it answers, the column form must unfold to the
  // same.
  for (const auto& [sql, values] : cases) {
    const Json columns =
        bridge.call("plugin:sql|select", {{"db", kCatalogue}, {"query", sql}, {"values", values}, {"form", "columns"}});
    EXPECT_EQ(rows_of_columns(columns), bridge.select(sql, values)) << sql;
  }
  const auto columns_of = [&](const std::string& sql) {
    return bridge.call("plugin:sql|select", {{"db", kCatalogue}, {"query", sql}, {"form", "columns"}});
  };
  const Json answer = columns_of("SELECT id, title FROM tracks");
  // Three titles are the same and one differs, which makes two texts. The four ids are all
  // distinct, so that column is written out and adds nothing to the list.
  EXPECT_EQ(answer.at("texts").size(), 2u) << "a repeated text travels once, distinct ones as they are";
  EXPECT_EQ(answer.at("blocks").at(0).at("coded"), Json::array({false, true}));
  // Past the first tens of thousands of texts a column of distinct texts is
  // written out, one whose texts repeat stays coded, and a late value of
  // another type writes its column out too.
  const std::string many =
      "WITH RECURSIVE k(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM k WHERE i < 70000) "
      "SELECT 'u' || i AS u, 'r' || (i % 3) AS r, CASE WHEN i = 69000 THEN 5 ELSE 'late' END AS m, "
      "CASE WHEN i % 2 THEN NULL ELSE 'half' END AS h FROM k";
  const Json large = columns_of(many);
  // `u` has 70,000 distinct texts and `m` meets the number 5 at row 69,000, so both are written
  // out. `r` and `h` repeat and stay coded, the nulls in `h` notwithstanding.
  EXPECT_EQ(large.at("blocks").at(0).at("coded"), Json::array({false, true, false, true}));
  // r0, r1, r2 and 'half'. The texts of the columns that were written out, 'late' among them, must
  // not remain in the list.
  EXPECT_EQ(large.at("texts").size(), 4u);
  EXPECT_EQ(rows_of_columns(large), bridge.select(many));
  // Answers of many megabytes, written past where their buffers ask for huge pages.
  const std::string megabytes =
      "WITH RECURSIVE k(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM k WHERE i < 300000) "
      "SELECT 'distinct \u2028 \"' || i AS d, 'r' || (i % 5) AS r, i * 0.5 AS x FROM k";
  EXPECT_EQ(rows_of_columns(columns_of(megabytes)), bridge.select(megabytes));
  EXPECT_EQ(bridge.error_of("plugin:sql|select", {{"db", kCatalogue}, {"query", "SELECT 1"}, {"form", "rows"}}),
            "unknown answer form: rows");
}

// Large answers grow their buffers as they are written: a row, a cell or a
// column may end anywhere around a growth, in either form.
TEST_F(Bridge, LargeAnswersAreExactInBothFormsWhereverTheirBuffersGrow) {
  // `row` builds the expected row from its index in C++, so both forms are held against values
  // that never passed through the bridge.
  struct Case {
    std::string sql;
    std::size_t rows;
    Json (*row)(std::size_t i);
  };
  // In the second case `hex` writes two digits for each zero byte, so i * 70000 bytes become i *
  // 140000 characters: an empty text for row 0 and 700,000 characters for row 5.
  const std::vector<Case> cases = {
      {"WITH RECURSIVE k(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM k WHERE i < 199999) "
       "SELECT 'd\u00e9' || i AS d, i AS n, NULL AS z FROM k",
       200000, [](std::size_t i) { return Json{{"d", "d\u00e9" + std::to_string(i)}, {"n", i}, {"z", nullptr}}; }},
      // Cells larger than the room a growing buffer keeps ahead.
      {"WITH RECURSIVE k(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM k WHERE i < 5) "
       "SELECT hex(zeroblob(i * 70000)) AS big, i AS n FROM k",
       6, [](std::size_t i) { return Json{{"big", std::string(i * 140000, '0')}, {"n", i}}; }},
  };
  for (const auto& [sql, count, row] : cases) {
    Json expected = Json::array();
    for (std::size_t i = 0; i < count; ++i) expected.push_back(row(i));
    EXPECT_EQ(bridge.select(sql), expected) << sql;
    const Json columns = bridge.call("plugin:sql|select", {{"db", kCatalogue}, {"query", sql}, {"form", "columns"}});
    EXPECT_EQ(rows_of_columns(columns), expected) << sql;
  }
}

TEST_F(Bridge, TakesThirtyThousandValuesInOneStatementUpToSqlitesLimit) {
  Json values = Json::array();
  std::string rows;
  // Two values for each of 15,000 rows make 30,000, which stays below SQLite's limit of 32,766
  // variables in one statement.
  for (int i = 0; i < 15'000; ++i) {
    values.push_back("p" + std::to_string(i));
    values.push_back("Platform " + std::to_string(i));
    rows += i ? ", (?, ?)" : "(?, ?)";
  }
  EXPECT_EQ(bridge.execute("INSERT INTO platforms (id, name) VALUES " + rows, values)["rowsAffected"], 15'000);

  Json many(Json::array());
  // One value more than the limit. Values and placeholders agree in number, so the refusal is
  // SQLite's own and not the bridge's count check.
  for (int i = 0; i < 32'767; ++i) many.push_back(i);
  EXPECT_EQ(select_refusal("SELECT count(*) AS n FROM platforms WHERE sort_order IN (" + placeholders(32'767) + ")", many),
            "too many SQL variables");
  // Dropping the last value leaves exactly 32,766, the numbers 0 to 32,765, and the same query has
  // to pass.
  many.erase(many.size() - 1);
  EXPECT_EQ(bridge.select("SELECT count(*) AS n FROM platforms WHERE sort_order IN (" + placeholders(32'766) + ")", many),
            Json::parse(R"([{"n":15000}])"));
}

TEST_F(Bridge, RefusesValuesThatDoNotMatchThePlaceholders) {
  EXPECT_EQ(select_refusal("SELECT ? AS a", Json::array()), "wrong number of values: 0 given for 1 placeholders");
  EXPECT_EQ(execute_refusal("INSERT INTO tracks (id, title) VALUES (?, ?)", {"t1", "a", "extra"}),
            "wrong number of values: 3 given for 2 placeholders");
  // The refused insert must not have run with its first two values and the third ignored.
  EXPECT_EQ(bridge.select("SELECT count(*) AS n FROM tracks"), Json::parse(R"([{"n":0}])"));
}

TEST_F(Bridge, PassesSqlitesErrorTextOnUnchanged) {
  // Takes the name that the UNIQUE case below tries to insert again under another id.
  bridge.execute("INSERT INTO platforms (id, name) VALUES ('p1', 'Pond5')");
  struct ErrorCase {
    std::string sql;
    Json values;
    std::string error;
  };
  const std::vector<ErrorCase> cases = {
      {"SELEC 1", Json::array(), "near \"SELEC\": syntax error"},
      {"SELECT * FROM nope", Json::array(), "no such table: nope"},
      {"INSERT INTO platforms (id, name) VALUES (?, ?)", {"p2", "Pond5"}, "UNIQUE constraint failed: platforms.name"},
      {"INSERT INTO track_tags (track_id, tag_id) VALUES (?, ?)", {"none", "none"}, "FOREIGN KEY constraint failed"},
      {"INSERT INTO tracks (id) VALUES (?)", {"t1"}, "NOT NULL constraint failed: tracks.title"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sql);
    // Both commands prepare and run any statement, so each must give the same text. A failed
    // statement changes nothing, which is why the second attempt meets the same error.
    EXPECT_EQ(execute_refusal(c.sql, c.values), c.error);
    EXPECT_EQ(select_refusal(c.sql, c.values), c.error);
  }
}

TEST_F(Bridge, ExecuteAnswersTheRowsItChangedAndTheLastInsertId) {
  // The ids are texts, so the last insert id is SQLite's rowid: 3 for the third row of a table
  // that was empty.
  EXPECT_EQ(bridge.execute("INSERT INTO platforms (id, name, sort_order) VALUES ('a', 'A', 1), ('b', 'B', 1), ('c', 'C', 2)"),
            Json::parse(R"({"rowsAffected":3,"lastInsertId":3})"));
  EXPECT_EQ(bridge.execute("UPDATE platforms SET hidden = 1 WHERE sort_order = ?", {1})["rowsAffected"], 2);
  // SQLite's own change counter keeps the number from the last write when a query runs, here the 2
  // of the update above; a read has to answer 0 all the same.
  EXPECT_EQ(bridge.execute("SELECT * FROM platforms")["rowsAffected"], 0);
  EXPECT_EQ(bridge.execute("UPDATE platforms SET hidden = 1 WHERE id = 'none'")["rowsAffected"], 0);

  bridge.execute("INSERT INTO tracks (id, title) VALUES ('t1', 'One')");
  // Both rows point at track t1 and at platforms inserted above, as the foreign keys demand.
  bridge.execute("INSERT INTO track_platform_status (id, track_id, platform_id) VALUES ('s1', 't1', 'a'), ('s2', 't1', 'b')");
  // The statuses go with their track but are not rows the statement itself deleted.
  EXPECT_EQ(bridge.execute("DELETE FROM tracks WHERE id = ?", {"t1"})["rowsAffected"], 1);
  EXPECT_EQ(bridge.select("SELECT count(*) AS n FROM track_platform_status"), Json::parse(R"([{"n":0}])"));
}

TEST_F(Bridge, RunsEveryStatementOfAScript) {
  // The values are dealt out across the script in order: the first two go to the first INSERT, the
  // next two to the second.
  bridge.execute("INSERT INTO tags (id, name) VALUES (?, ?); INSERT INTO tags (id, name) VALUES (?, ?);",
                 {"g1", "one", "g2", "two"});
  EXPECT_EQ(bridge.select("SELECT id, name FROM tags ORDER BY id"),
            Json::parse(R"([{"id":"g1","name":"one"},{"id":"g2","name":"two"}])"));
}

TEST_F(Bridge, SelectsAndExecutesOnlyOnLoadedDatabases) {
  EXPECT_EQ(bridge.error_of("plugin:sql|select", {{"db", "sqlite:other.db"}, {"query", "SELECT 1"}, {"values", Json::array()}}),
            "database sqlite:other.db not loaded");
  // Closing makes the same connection string unknown again until the next load.
  bridge.close();
  EXPECT_EQ(select_refusal("SELECT 1"), "database sqlite:pemdro-tracks.db not loaded");
  EXPECT_EQ(bridge.load(), kCatalogue);
  // The same count as after a first load, so loading an existing catalogue again does not record
  // its migrations twice.
  EXPECT_EQ(bridge.select("SELECT count(*) AS n FROM _migrations"), Json::parse(R"([{"n":29}])"));
}

TEST_F(Bridge, OpensOnlyPlainFileNamesInTheConfigurationFolder) {
  // In turn: no scheme, no name, the parent folder itself, a path through the parent, an absolute
  // path, a subfolder and another scheme.
  for (const std::string db : {"pemdro-tracks.db", "sqlite:", "sqlite:..", "sqlite:../escape.db", "sqlite:/tmp/escape.db",
                               "sqlite:sub/escape.db", "mysql:pemdro-tracks.db"}) {
    EXPECT_EQ(bridge.error_of("plugin:sql|load", {{"db", db}}), "invalid connection string: " + db);
  }
  // Where `sqlite:../escape.db` would have landed had the name simply been joined to the folder.
  EXPECT_FALSE(std::filesystem::exists(home.app.paths().config_dir.parent_path() / "escape.db"));
  EXPECT_FALSE(std::filesystem::exists("/tmp/escape.db"));

  // Another file in the same folder is no database of the bridge's either.
  EXPECT_EQ(bridge.error_of("plugin:sql|load", {{"db", "sqlite:other.db"}}),
            "unknown connection string: sqlite:other.db (only sqlite:pemdro-tracks.db opens)");
  // The name is well formed, so it gets past the first check and is refused by the second, again
  // before a file is created.
  EXPECT_FALSE(std::filesystem::exists(home.app.paths().config_dir / "other.db"));
}

TEST_F(Bridge, ReadsArgumentsWithTheBridgesOwnErrors) {
  EXPECT_EQ(bridge.error_of("plugin:sql|select", {{"db", kCatalogue}, {"values", Json::array()}}),
            "invalid args `query` for command `plugin:sql|select`: command plugin:sql|select missing required key query");
  // The text "1" is not taken for a list of one value; the error names the argument, the command
  // and the type it met.
  EXPECT_EQ(bridge.error_of("plugin:sql|execute", {{"db", kCatalogue}, {"query", "SELECT 1"}, {"values", "1"}}),
            "invalid args `values` for command `plugin:sql|execute`: invalid type: string \"1\", expected a sequence");
  // Unlike `query`, `values` may be left out, which counts as no values.
  EXPECT_EQ(bridge.call("plugin:sql|select", {{"db", kCatalogue}, {"query", "SELECT 1 AS one"}}),
            Json::parse(R"([{"one":1}])"));
}

TEST_F(Bridge, RunsOnTheBundledSqliteWithJsonFts5AndRTree) {
  // The exact version is compared, so a change of the SQLite library has to be made here as well.
  EXPECT_EQ(bridge.select("SELECT sqlite_version() AS v, json_array(1, 'a') AS j"),
            Json::parse(R"([{"v":"3.52.0","j":"[1,\"a\"]"}])"));
  // In the connection's temporary schema, which leaves the catalogue as it was.
  bridge.execute("CREATE VIRTUAL TABLE temp.words USING fts5(text); INSERT INTO temp.words VALUES ('quiet piano loop')");
  bridge.execute("CREATE VIRTUAL TABLE temp.boxes USING rtree(id, x0, x1)");
  // Temporary tables exist only on the connection that created them, so this read passes only if
  // it runs on the connection the scripts above used.
  EXPECT_EQ(bridge.select("SELECT text FROM temp.words WHERE words MATCH 'piano'"),
            Json::parse(R"([{"text":"quiet piano loop"}])"));
}

TEST(BridgeLoad, CreatesTheConfigurationFolderAndANewFileInWalMode) {
  BridgeHome home;
  // The load has to create the folder itself, not just the file in it.
  std::filesystem::remove_all(home.app.paths().config_dir);
  BridgeClient bridge(home.app, migrations::all());
  EXPECT_EQ(bridge.load(), kCatalogue);
  EXPECT_TRUE(std::filesystem::exists(home.catalogue()));
  EXPECT_EQ(bridge.select("PRAGMA journal_mode"), Json::parse(R"([{"journal_mode":"wal"}])"));
  // A second load of the same connection string from another window only hands it out.
  EXPECT_EQ(bridge.load(), kCatalogue);
  // Unchanged by the second load above, which must not run the migrations again.
  EXPECT_EQ(bridge.select("SELECT count(*) AS n FROM _migrations"), Json::parse(R"([{"n":29}])"));
}

TEST_F(Bridge, ServesManyThreadsAtOnceWithForeignKeysOnInEveryConnection) {
  constexpr int kWriters = 8, kRowsEach = 100, kReaders = 4;
  std::atomic<int> failures{0};
  std::atomic<bool> writing{true};
  std::string first_failure;
  std::mutex failure_mutex;
  // An exception that leaves a thread's function ends the whole program, so each thread's work
  // runs in here. The first message is kept under the mutex and shown with the failure count at
  // the end.
  const auto guard = [&](auto work) {
    try {
      work();
    } catch (const std::exception& e) {
      std::lock_guard lock(failure_mutex);
      if (failures++ == 0) first_failure = e.what();
    }
  };
  std::vector<std::thread> threads;
  for (int w = 0; w < kWriters; ++w) {
    threads.emplace_back([&, w] {
      guard([&] {
        for (int i = 0; i < kRowsEach; ++i) {
          // Writer and row number both go into the id, as in t3-42, so no two threads insert the
          // same key.
          bridge.execute("INSERT INTO tracks (id, title) VALUES (?, ?)",
                         {"t" + std::to_string(w) + "-" + std::to_string(i), "Track"});
        }
      });
    });
  }
  std::atomic<int> foreign_keys_off{0};
  for (int r = 0; r < kReaders; ++r) {
    threads.emplace_back([&] {
      guard([&] {
        while (writing) {
          // Foreign key enforcement is a setting of each connection, not of the file, so every
          // read asks the connection it happens to run on.
          const Json rows = bridge.select("SELECT count(*) AS n, (SELECT foreign_keys FROM pragma_foreign_keys) AS fk FROM tracks");
          if (rows[0]["fk"] != 1) ++foreign_keys_off;
        }
      });
    });
  }
  // The order matters: the readers loop until `writing` is false, so joining them before the
  // writers are done and the flag is cleared would wait forever.
  for (int w = 0; w < kWriters; ++w) threads[w].join();
  writing = false;
  for (std::size_t t = kWriters; t < threads.size(); ++t) threads[t].join();

  EXPECT_EQ(failures, 0) << first_failure;
  EXPECT_EQ(foreign_keys_off, 0);
  EXPECT_EQ(bridge.select("SELECT count(*) AS n FROM tracks")[0]["n"], kWriters * kRowsEach);
}

TEST_F(Bridge, ATransactionLeftOpenDoesNotLockOthersOut) {
  // Takes SQLite's only write lock, and no COMMIT follows.
  bridge.execute("BEGIN IMMEDIATE");
  // The insert has to get through regardless. Nothing catches an exception in this thread, so a
  // refusal would end the test program instead of failing one check.
  std::thread other([&] { bridge.execute("INSERT INTO tracks (id, title) VALUES ('t1', 'After')"); });
  other.join();
  EXPECT_EQ(bridge.select("SELECT title FROM tracks"), Json::parse(R"([{"title":"After"}])"));
}

TEST_F(Bridge, ReportsATruncatingCheckpointThatAReaderBlocks) {
  const std::string checkpoint = "PRAGMA wal_checkpoint(TRUNCATE)";
  sqlite3* reader = nullptr;
  // A connection of the test's own, outside the bridge, so that the bridge cannot end its
  // transaction.
  ASSERT_EQ(sqlite3_open(home.catalogue().c_str(), &reader), SQLITE_OK);
  // A plain BEGIN takes no lock yet; it is the SELECT that starts the read and pins the reader to
  // the state of the file at that moment.
  ASSERT_EQ(sqlite3_exec(reader, "BEGIN; SELECT count(*) FROM tracks;", nullptr, nullptr, nullptr), SQLITE_OK);
  bridge.execute("INSERT INTO tracks (id, title) VALUES ('t1', 'Written after the reader began')");

  // SQLite reports a blocked checkpoint as a row with `busy` set to 1, not as an error. Select
  // passes that row on; execute, which answers no rows, has to turn it into an error.
  EXPECT_EQ(bridge.select(checkpoint)[0]["busy"], 1);
  EXPECT_EQ(execute_refusal(checkpoint), "database is locked");

  // Ends the read, after which the same checkpoint can complete.
  sqlite3_exec(reader, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(reader);
  EXPECT_EQ(bridge.select(checkpoint), Json::parse(R"([{"busy":0,"log":0,"checkpointed":0}])"));
  EXPECT_EQ(bridge.execute(checkpoint)["rowsAffected"], 0);
  // TRUNCATE cuts the log to zero bytes but leaves the file in place.
  EXPECT_EQ(std::filesystem::file_size(home.catalogue().string() + "-wal"), 0u);
}

// Reads of one load run side by side, each on a connection of its own; a
// write the page saw answered is in every read it sends after.
TEST_F(Bridge, ReadsSideBySideSeeEachAnsweredWriteAndAnswerTheSameRows) {
  constexpr int kReaders = 8;
  const auto read_together = [&](const std::string& sql) {
    // Sized up front so that each thread writes only its own element; no lock is needed, and the
    // vector never moves its elements.
    std::vector<Json> answers(kReaders);
    std::vector<std::thread> readers;
    for (int r = 0; r < kReaders; ++r) {
      readers.emplace_back([&, r] {
        answers[r] = bridge.call("plugin:sql|select", {{"db", kCatalogue}, {"query", sql}, {"values", Json::array()}, {"form", "columns"}});
      });
    }
    // The threads write into a local vector, so all of them must be done before it is returned.
    for (auto& reader : readers) reader.join();
    return answers;
  };
  const std::string count = "SELECT count(*) AS n, group_concat(id) AS ids FROM tracks";
  for (int written = 1; written <= 5; ++written) {
    bridge.execute("INSERT INTO tracks (id, title) VALUES (?, 'Track')", {"t" + std::to_string(written)});
    for (const Json& answer : read_together(count)) {
      // First block, first column, first row: the count `n`. After the third insert each of the
      // eight readers must answer 3, whichever connection it ran on.
      EXPECT_EQ(answer["blocks"][0]["cells"][0][0], written);
    }
  }
  // No write comes in between, so the answers must match in full, including the order of the ids
  // within `group_concat`.
  const auto answers = read_together(count);
  for (const Json& answer : answers) EXPECT_EQ(answer, answers[0]);
}

TEST_F(Bridge, AReadInsideATransactionSeesItsWritesAndItsRollbackTakesThemBack) {
  // The whole transaction travels in one call, so its statements share a connection. Only the
  // SELECT yields rows, and it runs before the ROLLBACK.
  const Json inside = bridge.select(
      "BEGIN; INSERT INTO tracks (id, title) VALUES ('t1', 'Draft'); SELECT title FROM tracks; ROLLBACK");
  EXPECT_EQ(inside, Json::parse(R"([{"title":"Draft"}])"));
  EXPECT_EQ(bridge.select("SELECT count(*) AS n FROM tracks"), Json::parse(R"([{"n":0}])"));
}

}  // namespace
}  // namespace quillmar::testing
