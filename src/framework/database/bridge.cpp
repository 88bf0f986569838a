#include "framework/database/bridge.h"

#include <type_traits>

#include <sqlite3.h>

#include <filesystem>
#include <map>
#include <memory>
#include <mutex>

#include "framework/database/migrator.h"
#include "framework/database/page_request.h"
#include "framework/database/pool.h"
#include "framework/database/restore_gate.h"
#include "framework/database/statements.h"

namespace quillmar::framework::database {
namespace {

constexpr std::string_view kScheme = "sqlite:";

// The file a connection string names: a plain file name inside the
// configuration folder. Anything that could point elsewhere is refused.
std::filesystem::path database_path(const std::string& db, const AppPaths& paths) {
  const std::string name = db.starts_with(kScheme) ? db.substr(kScheme.size()) : std::string();
  if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos ||
      name.find('\0') != std::string::npos) {
    throw CommandError("invalid connection string: " + db);
  }
  return paths.config_dir / name;
}

// The values bound to a statement: a JSON array, none when the key is absent.
const Json& bound_values(const Args& args) {
  static const Json kNone = Json::array();
  const Json& values = args.raw("values");
  if (values.is_null()) return kNone;
  if (!values.is_array()) args.texts("values");  // throws the argument reader's type error
  return values;
}

// SQLite notices a file cut short of the pages its header counts, but reads a
// last page cut in half as if the rest were zeros; a file that does not end on
// a page boundary is refused as damaged before anything is written to it.
void refuse_partial_page(Connection& connection, const std::filesystem::path& path) {
  // Reading the schema first lets SQLite judge the header (and roll back a
  // hot journal) before the size is compared with what it says.
  select_rows(connection, "SELECT count(*) FROM sqlite_schema", Json::array());
  const Json rows = select_rows(connection, "PRAGMA page_size", Json::array());
  const auto page_size = rows.at(0).at("page_size").get<std::uintmax_t>();
  std::error_code error;
  const auto size = std::filesystem::file_size(path, error);
  if (error) throw CommandError(error.message());
  if (page_size == 0 || size % page_size != 0) {
    throw CommandError(sqlite3_errstr(SQLITE_CORRUPT));
  }
}

class Bridge {
 public:
  Bridge(std::string connection, std::vector<Migration> migrations, const RequestLimits& limits)
      : migrated_connection_(std::move(connection)), migrations_(std::move(migrations)), limits_(limits) {}

  // Opens `db`, creating the configuration folder and a missing file (in WAL
  // journal mode), and on the migrated connection string brings the file up
  // to date first. Fails with SQLite's text or a migration refusal; a failed
  // load keeps nothing open, so the next load tries afresh.
  Json load(Args& args) {
    const std::string db = args.text("db");
    const auto path = database_path(db, args.app().paths());
    refuse_unregistered(db);
    const auto pass = pass_gate(path);
    {
      std::lock_guard one_load_at_a_time(loading_);
      if (find(db)) return Json(db);
      std::error_code error;
      std::filesystem::create_directories(path.parent_path(), error);
      if (error) throw CommandError("unable to create the folder " + path.parent_path().string() + ": " + error.message());
      const bool created = !std::filesystem::exists(path, error) || std::filesystem::file_size(path, error) == 0;
      auto pool = std::make_shared<Pool>(path);
      {
        auto connection = pool->lease();
        if (created) {
          connection->run_script("PRAGMA journal_mode = WAL");
        } else {
          refuse_partial_page(*connection, path);
        }
        if (db == migrated_connection_) apply_migrations(*connection, migrations_);
      }
      std::lock_guard lock(mutex_);
      loaded_[db] = std::move(pool);
      return Json(db);
    }
  }

  // Rows as objects, or in columns when the page asks for form "columns".
  std::string select(Args& args) {
    const auto form = args.optional_text("form");
    if (!form) return run_query(args, select_rows_text);
    if (*form != "columns") throw CommandError("unknown answer form: " + *form);
    return run_query(args, select_columns_text);
  }
  Json execute(Args& args) { return run_query(args, execute_statements); }

  // Closes `db`, or every loaded database when none is named.
  Json close(Args& args) {
    const auto db = args.optional_text("db");
    std::vector<std::shared_ptr<Pool>> closing;
    {
      std::lock_guard lock(mutex_);
      if (db) {
        auto found = loaded_.find(*db);
        if (found == loaded_.end()) throw not_loaded(*db);
        closing.push_back(std::move(found->second));
        loaded_.erase(found);
      } else {
        for (auto& [name, pool] : loaded_) closing.push_back(std::move(pool));
        loaded_.clear();
      }
    }
    for (const auto& pool : closing) pool->close();
    return true;
  }

  // Closes the connections to the file at `path` (a restore is about to
  // replace it); the gate keeps requests from opening new ones.
  void close_file(const std::filesystem::path& path) {
    std::vector<std::shared_ptr<Pool>> closing;
    {
      std::lock_guard lock(mutex_);
      for (const auto& [name, pool] : loaded_) {
        if (pool->path().lexically_normal() == path) closing.push_back(pool);
      }
    }
    for (const auto& pool : closing) pool->close();
  }

 private:
  // Reads db, query and values, then runs `run` on a connection of its own
  // from the loaded database's pool.
  template <class Run>
  auto run_query(Args& args, Run run) -> std::invoke_result_t<Run, Connection&, std::string_view, const Json&> {
    const std::string db = args.text("db");
    const std::string query = args.text("query");
    const Json& values = bound_values(args);
    auto pool = loaded(db);
    const auto pass = pass_gate(pool->path());
    auto connection = pool->lease();
    PageRequest bounded(*connection, limits_, [&args] { return args.caller_gone(); });
    return run(*connection, query, values);
  }

  // Only the connection strings registered with the bridge open: any other
  // name in the folder (the journal's "-wal", "-shm" and "-journal" files,
  // the preference files) would be taken for a database and written as one.
  void refuse_unregistered(const std::string& db) const {
    if (db != migrated_connection_) {
      throw CommandError("unknown connection string: " + db + " (only " + migrated_connection_ + " opens)");
    }
  }

  static CommandError not_loaded(const std::string& db) { return CommandError("database " + db + " not loaded"); }

  std::shared_ptr<Pool> find(const std::string& db) {
    std::lock_guard lock(mutex_);
    auto found = loaded_.find(db);
    return found == loaded_.end() ? nullptr : found->second;
  }

  std::shared_ptr<Pool> loaded(const std::string& db) {
    auto pool = find(db);
    if (!pool) throw not_loaded(db);
    return pool;
  }

  const std::string migrated_connection_;
  const std::vector<Migration> migrations_;
  const RequestLimits limits_;
  std::mutex loading_;  // loads one at a time, so the migrations run once
  std::mutex mutex_;    // guards loaded_
  std::map<std::string, std::shared_ptr<Pool>> loaded_;
};

}  // namespace

void register_commands(CommandTable& framework_commands, std::string connection, std::vector<Migration> migrations,
                       const RequestLimits& limits) {
  auto bridge = std::make_shared<Bridge>(std::move(connection), std::move(migrations), limits);
  add_connection_owner(bridge, [weak = std::weak_ptr<Bridge>(bridge)](const std::filesystem::path& path) {
    if (auto owner = weak.lock()) owner->close_file(path);
  });
  framework_commands.add("plugin:sql|load", Runs::Database, [bridge](Args& args) { return bridge->load(args); });
  framework_commands.add_text("plugin:sql|select", Runs::Database, [bridge](Args& args) { return bridge->select(args); });
  framework_commands.add("plugin:sql|execute", Runs::Database, [bridge](Args& args) { return bridge->execute(args); });
  framework_commands.add("plugin:sql|close", Runs::Database, [bridge](Args& args) { return bridge->close(args); });
}

}  // namespace quillmar::framework::database
