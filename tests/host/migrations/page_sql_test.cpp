// What a page's SQL may not do to the catalogue: reach another file, open a
// side file as a database, change how the file is kept, or run and answer
// without end.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <thread>

#include "bridge_client.h"
#include "framework/shell.h"
#include "migrations/migrations.h"
#include "support/failure.h"
#include "support/recording_page.h"

namespace quillmar::testing {
namespace {

using framework::Json;
namespace fs = std::filesystem;

// Every file under `folder`, with its size and contents' time.
std::map<std::string, std::pair<std::uintmax_t, fs::file_time_type>> files_under(const fs::path& folder) {
  // Keyed by path, so two snapshots can be compared with ==: a new, missing, resized or rewritten
  // file makes them differ. A rewrite of equal length still shows in the time.
  std::map<std::string, std::pair<std::uintmax_t, fs::file_time_type>> out;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (entry.is_regular_file()) out[entry.path().string()] = {entry.file_size(), entry.last_write_time()};
  }
  return out;
}

// Gives each test a catalogue at the newest level, under the bridge's default bounds, with the one
// track 'Rain'. Tests read that row back to see that refused SQL left the data alone.
class PageSql : public ::testing::Test {
 protected:
  void SetUp() override {
    // Has to come before any SQL: a request for a database that was not loaded is answered with an
    // error.
    bridge.load();
    bridge.execute("INSERT INTO tracks (id, title) VALUES ('t1', 'Rain')");
  }

  // The payload that both plugin:sql|select and plugin:sql|execute take; an empty array stands for
  // a statement without bound values.
  Json request(const std::string& sql, Json values) {
    return {{"db", kCatalogue}, {"query", sql}, {"values", std::move(values)}};
  }
  // Checked by its own path in the tests, because the snapshots of files_under cover only the
  // config folder.
  fs::path outside() const { return home.home.root() / "outside.db"; }

  // Must stay above `bridge`, whose initializer uses home.app; members are built in this order and
  // destroyed in reverse, so the client goes before its home.
  BridgeHome home;
  BridgeClient bridge{home.app, migrations::all()};
};

struct RefusedCase {
  const char* name;
  std::string sql;
  Json values;
  // The exact text expected. It is "not authorized" for ATTACH and DETACH but "authorization
  // denied" for VACUUM INTO, so the two cannot be folded into one constant.
  std::string error;
};

TEST_F(PageSql, RefusesEveryAttachWhateverItsArgumentAndTouchesNoFile) {
  const std::string path = outside().string();
  // The same target is named in several ways because a bound or computed name is known only when
  // the statement runs. The computed case cuts the path after four characters and joins it again
  // in SQL, so the whole path appears nowhere in the text. The harmless SELECT placed before an
  // ATTACH shows that later statements of a request are held to the same rule.
  const std::vector<RefusedCase> cases = {
      {"a literal file", "ATTACH '" + path + "' AS o", Json::array(), "not authorized"},
      {"a bound file", "ATTACH ? AS p", {path}, "not authorized"},
      {"a computed file", "ATTACH '" + path.substr(0, 4) + "' || '" + path.substr(4) + "' AS q", Json::array(),
       "not authorized"},
      {"a file made by a function", "ATTACH printf('%s', ?) AS r", {path}, "not authorized"},
      {"a file address", "ATTACH 'file:" + path + "?mode=rwc' AS u", Json::array(), "not authorized"},
      {"a name inside the folder", "ATTACH 'pemdro-tracks.db-wal' AS w", Json::array(), "not authorized"},
      {"a private temporary database", "ATTACH '' AS t", Json::array(), "not authorized"},
      {"an in-memory database", "ATTACH ':memory:' AS m", Json::array(), "not authorized"},
      {"after a harmless statement", "SELECT 1; ATTACH ? AS p", {path}, "not authorized"},
      {"the catalogue itself again", "ATTACH ? AS again", {home.catalogue().string()}, "not authorized"},
      {"VACUUM INTO a literal file", "VACUUM INTO '" + path + "'", Json::array(), "authorization denied"},
      {"VACUUM INTO a bound file", "VACUUM INTO ?", {path}, "authorization denied"},
      {"VACUUM INTO a computed file", "VACUUM INTO 'x' || ?", {path}, "authorization denied"},
      {"DETACH", "DETACH main", Json::array(), "not authorized"},
  };
  // Taken after SetUp has loaded and written, so the catalogue and the side files it has by then
  // count as known.
  const auto before = files_under(home.app.paths().config_dir);
  for (const auto& c : cases) {
    // Reading and writing are separate commands, and the refusal has to hold through both.
    for (const char* command : {"plugin:sql|execute", "plugin:sql|select"}) {
      EXPECT_EQ(bridge.error_of(command, request(c.sql, c.values)), c.error) << c.name << " through " << command;
    }
    // Looked at after each case rather than once at the end, so that a failure names the statement
    // that made the file.
    EXPECT_FALSE(fs::exists(outside())) << c.name;
  }
  // An attached database would be listed here under its own schema name. SQLite may list 'temp'
  // without any ATTACH, so it is left out along with 'main'.
  EXPECT_EQ(bridge.select("SELECT name FROM pragma_database_list WHERE name NOT IN ('main', 'temp')"), Json::array())
      << "only the catalogue is open";
  EXPECT_EQ(bridge.select("SELECT title FROM tracks"), Json::parse(R"([{"title":"Rain"}])"));
  // The catalogue's own files may have moved on; nothing else appeared.
  auto after = files_under(home.app.paths().config_dir);
  for (const auto& [name, _] : before) after.erase(name);
  // The streamed message is evaluated only when the expectation fails, that is when the map has an
  // entry, so begin() is not dereferenced on an empty map.
  EXPECT_TRUE(after.empty()) << after.begin()->first;
}

// The counterpart of the refused VACUUM INTO: the plain form writes no other database and has to
// keep working.
TEST_F(PageSql, StillVacuumsTheCatalogueItself) {
  bridge.execute("CREATE TABLE ballast (b BLOB)");
  // 500 blobs of 4000 bytes make about 2 MB. At SQLite's default page of 4096 bytes one row nearly
  // fills a page, so this takes some 500 pages, comfortably over the 400 expected below.
  bridge.execute("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 500) "
                 "INSERT INTO ballast SELECT randomblob(4000) FROM n");
  // Dropping the table moves its pages to the free list and leaves the file as large as it was,
  // which gives VACUUM something to remove.
  bridge.execute("DROP TABLE ballast");
  const auto free_pages = [&] { return bridge.select("PRAGMA freelist_count")[0]["freelist_count"].get<int>(); };
  EXPECT_GT(free_pages(), 400);
  bridge.execute("VACUUM");
  EXPECT_EQ(free_pages(), 0);
  EXPECT_EQ(bridge.select("PRAGMA integrity_check"), Json::parse(R"([{"integrity_check":"ok"}])"));
}

TEST_F(PageSql, RefusesPragmasThatWouldChangeHowTheFileIsKept) {
  // Covers plain assignments, names qualified with a schema and the table-valued functions, since
  // each is a different way to write the same setting.
  const std::vector<std::string> refused = {
      "PRAGMA writable_schema = ON",
      "PRAGMA writable_schema = RESET",
      "PRAGMA schema_version = 1",
      "PRAGMA foreign_keys = OFF",
      "PRAGMA locking_mode = EXCLUSIVE",
      "PRAGMA main.locking_mode = EXCLUSIVE",
      "PRAGMA journal_mode = OFF",
      "PRAGMA journal_mode = DELETE",
      "PRAGMA journal_mode = MEMORY",
      "PRAGMA main.journal_mode = OFF",
      "PRAGMA synchronous = OFF",
      "PRAGMA synchronous = 0",
      "PRAGMA temp_store_directory = '/tmp'",
      "PRAGMA data_store_directory = '/tmp'",
      "PRAGMA application_id = 1",
      "PRAGMA user_version = 7",
      "PRAGMA busy_timeout = 0",
      "PRAGMA query_only = 1",
      "PRAGMA max_page_count = 1",
      "PRAGMA cache_size = -2000000",
      "PRAGMA page_size = 65536",
      "SELECT * FROM pragma_journal_mode('off')",
      "SELECT * FROM pragma_user_version(7)",
      "SELECT * FROM pragma_locking_mode('exclusive')",
  };
  // What the file says of itself before and after: nothing moved.
  const std::string state =
      "SELECT (SELECT journal_mode FROM pragma_journal_mode) AS journal, (SELECT locking_mode FROM pragma_locking_mode) "
      "AS locking, (SELECT synchronous FROM pragma_synchronous) AS sync, (SELECT foreign_keys FROM pragma_foreign_keys) "
      "AS fk, (SELECT user_version FROM pragma_user_version) AS version, (SELECT application_id FROM "
      "pragma_application_id) AS id, (SELECT writable_schema FROM pragma_writable_schema) AS writable, (SELECT "
      "timeout FROM pragma_busy_timeout) AS busy, (SELECT query_only FROM pragma_query_only) AS query_only";
  ASSERT_EQ(bridge.error_of("plugin:sql|select", request(state, Json::array())), kNoFailure);
  const Json before = bridge.select(state);
  // Comparing before with after would also pass for a catalogue that began in the wrong mode, so
  // the journal mode is pinned to its value.
  EXPECT_EQ(before[0]["journal"], "wal");
  for (const auto& sql : refused) {
    for (const char* command : {"plugin:sql|execute", "plugin:sql|select"}) {
      const std::string error = bridge.error_of(command, request(sql, Json::array()));
      // A table-valued pragma takes no value (or a schema's name): SQLite's own refusal.
      if (sql.starts_with("PRAGMA")) {
        EXPECT_EQ(error, "not authorized") << sql << " through " << command;
      } else {
        EXPECT_NE(error, kNoFailure) << sql << " through " << command;
      }
    }
  }
  // Every pooled connection, not only the one that was asked, kept its settings.
  std::vector<std::thread> readers;
  // Sized before the threads start: each one writes its own element and the vector does not grow,
  // so no lock is needed.
  std::vector<Json> seen(8);
  // The requests overlap so that they can be served by different connections. `i` is captured by
  // value because the loop goes on changing it while the threads run.
  for (std::size_t i = 0; i < seen.size(); ++i) readers.emplace_back([&, i] { seen[i] = bridge.select(state); });
  for (auto& reader : readers) reader.join();
  for (const auto& answer : seen) EXPECT_EQ(answer, before);
  // An ordinary write has to succeed as well; query_only = 1, had it taken hold, would stop this
  // one.
  bridge.execute("INSERT INTO tracks (id, title) VALUES ('t2', 'After')");
  EXPECT_EQ(bridge.select("PRAGMA integrity_check"), Json::parse(R"([{"integrity_check":"ok"}])"));
}

TEST_F(PageSql, RunsThePragmasTheDataLayerAndItsChecksIssue) {
  const std::vector<std::string> allowed = {
      "PRAGMA wal_checkpoint(TRUNCATE)",
      "PRAGMA wal_checkpoint",
      "PRAGMA page_count",
      "PRAGMA freelist_count",
      "PRAGMA page_size",
      "PRAGMA journal_mode",
      "PRAGMA locking_mode",
      "PRAGMA foreign_keys",
      "PRAGMA user_version",
      "PRAGMA table_info(tracks)",
      "PRAGMA table_xinfo('tracks')",
      "PRAGMA index_list('tracks')",
      "PRAGMA foreign_key_list('track_tags')",
      "PRAGMA foreign_key_check",
      "PRAGMA integrity_check",
      "PRAGMA quick_check(1)",
      "SELECT name, pk FROM pragma_table_info('tracks') ORDER BY cid",
      "SELECT m.name, f.\"from\" FROM sqlite_schema AS m, pragma_foreign_key_list(m.name) AS f",
  };
  for (const auto& sql : allowed) {
    EXPECT_EQ(bridge.error_of("plugin:sql|select", request(sql, Json::array())), kNoFailure) << sql;
  }
  // The table's name may also arrive as a bound value, not only as text within the statement.
  EXPECT_EQ(bridge.select("SELECT name FROM pragma_table_info(?) WHERE pk = 1", {"tracks"}),
            Json::parse(R"([{"name":"id"}])"));
}

TEST(PageSqlLoad, OpensOnlyTheRegisteredCatalogueAndTouchesNoOtherFile) {
  BridgeHome home;
  BridgeClient bridge(home.app, migrations::all());
  bridge.load();
  bridge.execute("INSERT INTO tracks (id, title) VALUES ('t1', 'Rain')");
  // A truncating checkpoint leaves an empty journal, which SQLite would take
  // for a new database.
  bridge.execute("PRAGMA wal_checkpoint(TRUNCATE)");
  const fs::path folder = home.app.paths().config_dir;
  for (const char* name : {"updates.json", "usage.json", "backups.json"}) {
    std::ofstream(folder / name) << R"({"kept":true})";
  }
  std::ofstream(folder / "pemdro-tracks.db-journal").close();
  const auto before = files_under(folder);
  // The name has to match exactly: another case and a trailing space are turned down just like the
  // side files and the JSON files.
  for (const std::string db : {"sqlite:pemdro-tracks.db-wal", "sqlite:pemdro-tracks.db-shm",
                               "sqlite:pemdro-tracks.db-journal", "sqlite:updates.json", "sqlite:usage.json",
                               "sqlite:backups.json", "sqlite:other.db", "sqlite:PEMDRO-TRACKS.DB",
                               "sqlite:pemdro-tracks.db "}) {
    EXPECT_EQ(bridge.error_of("plugin:sql|load", {{"db", db}}),
              "unknown connection string: " + db + " (only sqlite:pemdro-tracks.db opens)");
    // A failed load must not leave the name usable. CREATE TABLE is sent because it would change
    // the file if it ran.
    EXPECT_EQ(bridge.error_of("plugin:sql|execute", {{"db", db}, {"query", "CREATE TABLE x (a)"}}),
              "database " + db + " not loaded");
  }
  // Sizes and times must match too, unlike in the ATTACH test, because nothing between the two
  // snapshots has reason to write.
  EXPECT_EQ(files_under(folder), before);
  EXPECT_FALSE(fs::exists(folder / "other.db"));
  EXPECT_EQ(bridge.select("SELECT title FROM tracks"), Json::parse(R"([{"title":"Rain"}])"));

  // After a restart the catalogue still reads.
  BridgeClient again(home.app, migrations::all());
  again.load();
  EXPECT_EQ(again.select("SELECT title FROM tracks"), Json::parse(R"([{"title":"Rain"}])"));
}

// Counts 1, 2, 3 and on without a stopping condition; the caller appends the statement that reads
// from c. SQLite makes the rows as they are asked for, so a LIMIT ends it, while a WHERE that
// matches nothing runs on without giving a row.
const std::string kEndless = "WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c) ";

// A bridge whose bounds are small enough to reach in a test.
class BoundedPageSql : public ::testing::Test {
 protected:
  // 1 << 20 is 1,048,576 bytes, the "1 MB" of the error text, and 8 << 20 is 8,388,608, the "8
  // MB".
  static constexpr framework::database::RequestLimits kSmall{
      .time = std::chrono::seconds(2), .rows = 1000, .answer_bytes = 1 << 20, .written_bytes = 8 << 20};
  void SetUp() override { bridge.load(); }

  BridgeHome home;
  BridgeClient bridge{home.app, migrations::all(), kSmall};
};

TEST_F(BoundedPageSql, EndsAnAnswerPastItsRowsOrBytesWithTheBoundsText) {
  const std::string rows_error = "the answer was stopped: it passed its limit of 1000 rows";
  const std::string bytes_error = "the answer was stopped: it passed its limit of 1 MB";
  struct AnswerCase {
    std::string sql;
    std::string error;  // kNoFailure: answered
  };
  // The limit itself is still allowed: 1000 rows are answered, 1001 are not, and 600 + 600 in one
  // request make 1200. For bytes, 20 texts of 100,000 characters come to 2,000,000 and pass
  // 1,048,576, while 5 come to 500,000 and fit. The cases about bytes stay below 1000 rows or
  // reach the byte limit first, so the two errors cannot be confused.
  const std::vector<AnswerCase> cases = {
      {kEndless + "SELECT x FROM c", rows_error},
      {kEndless + "SELECT x FROM c LIMIT 1000", kNoFailure},
      {kEndless + "SELECT x FROM c LIMIT 1001", rows_error},
      // The rows of every statement of one request count together.
      {kEndless + "SELECT x FROM c LIMIT 600; " + kEndless + "SELECT x FROM c LIMIT 600", rows_error},
      {kEndless + "SELECT randomblob(2000) AS b FROM c", bytes_error},
      {kEndless + "SELECT printf('%.*c', 100000, 'x') AS t FROM c LIMIT 20", bytes_error},
      {kEndless + "SELECT printf('%.*c', 100000, 'x') AS t FROM c LIMIT 5", kNoFailure},
      {"SELECT zeroblob(2000000) AS b", bytes_error},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(bridge.error_of("plugin:sql|select", {{"db", kCatalogue}, {"query", c.sql}}), c.error) << c.sql;
    // The answer in columns is built in another shape but has to stop at the same bounds with the
    // same text.
    EXPECT_EQ(bridge.error_of("plugin:sql|select", {{"db", kCatalogue}, {"query", c.sql}, {"form", "columns"}}),
              c.error)
        << c.sql;
  }
  EXPECT_EQ(bridge.select("SELECT 1 AS one"), Json::parse(R"([{"one":1}])"));
}

// The bounds the windows' requests run under.
TEST(PageSqlBounds, AnswersUpToFourMillionRowsAndStopsPastThemOrHalfAGigabyte) {
  BridgeHome home;
  BridgeClient bridge(home.app, migrations::all());
  bridge.load();
  const std::string rows = kEndless + "SELECT x FROM c LIMIT ";
  auto columns = [&](const std::string& sql) { return Json{{"db", kCatalogue}, {"query", sql}, {"form", "columns"}}; };
  // Exactly at the limit, so this has to be answered; the next request asks for one row more and
  // is stopped.
  const Json answer = bridge.call("plugin:sql|select", columns(rows + "4000000"));
  EXPECT_EQ(answer.at("blocks").at(0).at("rows"), 4'000'000);
  EXPECT_EQ(bridge.error_of("plugin:sql|select", columns(rows + "4000001")),
            "the answer was stopped: it passed its limit of 4000000 rows");
  // A blob is counted at four characters a byte, so this one passes 512 MB by one.
  EXPECT_EQ(bridge.error_of("plugin:sql|select", columns("SELECT zeroblob(134217728) AS b")),
            "the answer was stopped: it passed its limit of 512 MB");
}

TEST_F(BoundedPageSql, StopsAStatementPastItsTime) {
  // count(*) gives its single row only after the last input row, which never comes, so neither the
  // row nor the byte limit can end this statement.
  EXPECT_EQ(bridge.error_of("plugin:sql|select", {{"db", kCatalogue}, {"query", kEndless + "SELECT count(*) FROM c"}}),
            "the statement was stopped: it ran past its limit of 2 s");
  // Holding the write lock without writing: only the time ends it.
  EXPECT_EQ(bridge.error_of("plugin:sql|execute",
                            {{"db", kCatalogue}, {"query", kEndless + "INSERT INTO tags (id, name) SELECT x, x FROM c WHERE x < 0"}}),
            "the statement was stopped: it ran past its limit of 2 s");
  // Would fail if the stopped INSERT still held the write lock.
  bridge.execute("INSERT INTO tracks (id, title) VALUES ('t1', 'After')");
  EXPECT_EQ(bridge.select("SELECT title FROM tracks"), Json::parse(R"([{"title":"After"}])"));
}

TEST(PageSqlWrites, StopsAWritePastItsPagesAndRollsItBack) {
  // Time generous enough that only the written pages can end it, however busy the machine.
  constexpr framework::database::RequestLimits kWrites{
      .time = std::chrono::minutes(5), .rows = 1000, .answer_bytes = 1 << 20, .written_bytes = 8 << 20};
  BridgeHome home;
  BridgeClient bridge(home.app, migrations::all(), kWrites);
  bridge.load();
  // An INSERT returns no rows, so the answer's limits play no part. Each row brings 32 + 500
  // characters, which puts the 8 MB at roughly 15,000 rows.
  EXPECT_EQ(bridge.error_of("plugin:sql|execute",
                            {{"db", kCatalogue},
                             {"query", kEndless + "INSERT INTO tracks (id, title) SELECT hex(randomblob(16)), "
                                                  "printf('%.*c', 500, 'x') FROM c"}}),
            "the statement was stopped: it wrote past its limit of 8 MB");
  // Zero, not merely fewer: the rows written before the stop are undone with the statement.
  EXPECT_EQ(bridge.select("SELECT count(*) AS n FROM tracks"), Json::parse(R"([{"n":0}])"));
  const auto wal = fs::path(home.catalogue().string() + "-wal");
  // 64 MB is eight times the limit on writes, which leaves room for the schema and the journal yet
  // would catch a write that ran on. The side file exists here because the bridge is still open.
  EXPECT_LT(fs::file_size(home.catalogue()) + fs::file_size(wal), std::uintmax_t{64} << 20);
  // The same connections serve ordinary work afterwards.
  bridge.execute("INSERT INTO tracks (id, title) VALUES ('t1', 'After')");
  EXPECT_EQ(bridge.select("SELECT title FROM tracks"), Json::parse(R"([{"title":"After"}])"));
}

TEST(PageSqlCaller, StopsAStatementWhenThePageThatAskedGoesAway) {
  BridgeHome home;
  BridgeClient bridge(home.app, migrations::all());
  bridge.load();
  auto page = std::make_shared<RecordingPage>("main");
  // x counts up from 1, so x < 0 never matches: the statement takes the write lock and keeps
  // running without inserting a row.
  const std::string endless_write = kEndless + "INSERT INTO tags (id, name) SELECT x, x FROM c WHERE x < 0";
  framework::Args args("plugin:sql|execute", {{"db", kCatalogue}, {"query", endless_write}}, home.app, "main", {},
                       page.get());
  args.watch_caller(page);

  // The page goes once the statement holds the write lock.
  std::atomic<bool> answered{false};
  // run() below blocks this thread until the statement ends, so the page has to be dropped from
  // another one.
  std::thread closer([&] {
    sqlite3* other = nullptr;
    sqlite3_open(home.catalogue().c_str(), &other);
    // BEGIN IMMEDIATE asks for the write lock on a connection of its own. While it succeeds, the
    // statement does not have the lock yet, so it is given back and tried again; the first refusal
    // means the statement has it. `answered` ends the loop if the command returned early, so that
    // join() cannot hang.
    while (!answered && sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK) {
      sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
      std::this_thread::yield();
    }
    sqlite3_close(other);
    page.reset();
  });
  const std::string error = failure_of([&] { bridge.command("plugin:sql|execute").run(args); });
  answered = true;
  // Joined before the checks: `closer` uses the page, the flag and the home, and destroying a
  // thread that is still joinable would end the process.
  closer.join();
  EXPECT_EQ(error, "the statement was stopped: the page that asked for it has gone");
  // The write lock is free again at once.
  bridge.execute("INSERT INTO tags (id, name) VALUES ('g1', 'after')");
  EXPECT_EQ(bridge.select("SELECT count(*) AS n FROM tags"), Json::parse(R"([{"n":1}])"));
}

}  // namespace
}  // namespace quillmar::testing
