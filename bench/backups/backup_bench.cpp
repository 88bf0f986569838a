// backup_now of a 200 MB catalogue against `sqlite3 SOURCE ".backup DEST"` on
// the same file in the same run. Prints both times (median of the rounds) and
// their ratio; the goal is at most 1.2, verification included.
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "backups/copies.h"
#include "backups/locations.h"
#include "framework/app.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

// Odd, so the median is a time really measured: of five sorted times, index 5 / 2 = 2 is the
// middle one.
constexpr int kRounds = 5;
// 209,715,200 bytes. The filling loop checks it after each batch, so the catalogue ends slightly
// above it.
constexpr long long kTargetBytes = 200LL * 1024 * 1024;

void run_sql(sqlite3* db, const std::string& sql) {
  char* error = nullptr;
  if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
    std::fprintf(stderr, "%s: %s\n", sql.c_str(), error ? error : "?");
    std::exit(1);
  }
}

// A catalogue of about 200 MB in WAL mode: tracks with titles, notes and an
// index, like a large real one, its journal folded in.
void make_catalogue(const fs::path& path) {
  sqlite3* db = nullptr;
  sqlite3_open(path.c_str(), &db);
  run_sql(db, "PRAGMA journal_mode=WAL");
  run_sql(db, "CREATE TABLE tracks (id TEXT PRIMARY KEY, title TEXT NOT NULL, notes TEXT, body BLOB)");
  run_sql(db, "CREATE INDEX tracks_title ON tracks(title)");
  // Counts pages through SQLite instead of asking the file system, because in WAL mode new pages
  // may still be in the journal and missing from the main file's size.
  sqlite3_stmt* size = nullptr;
  sqlite3_prepare_v2(db, "SELECT page_count * page_size FROM pragma_page_count(), pragma_page_size()", -1, &size,
                     nullptr);
  for (long long bytes = 0; bytes < kTargetBytes;) {
    // Each batch is 5000 rows of at least 1652 bytes (1500 of body, 120 of notes, 32 of id), about
    // 8.3 MB, so some 25 batches reach the target. Random ids keep the primary key unique across
    // batches.
    run_sql(db, "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 5000)"
                " INSERT INTO tracks SELECT hex(randomblob(16)), 'Night Drive ' || i, hex(randomblob(60)),"
                " randomblob(1500) FROM n");
    sqlite3_step(size);
    bytes = sqlite3_column_int64(size, 0);
    // Without the reset the statement would stay on its old row, holding a read open, and the next
    // step would not run the query afresh.
    sqlite3_reset(size);
  }
  // Finalized before the close, since sqlite3_close refuses a connection that still has
  // statements.
  sqlite3_finalize(size);
  // Moves the journal's pages into the main file and empties the journal, so the size printed
  // later covers the whole catalogue.
  run_sql(db, "PRAGMA wal_checkpoint(TRUNCATE)");
  sqlite3_close(db);
}

double seconds_since(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// The time runs from before the fork until the child is reaped, so it includes starting the
// sqlite3 process.
double time_sqlite_shell(const fs::path& source, const fs::path& dest) {
  fs::remove(dest);
  const auto start = Clock::now();
  const pid_t child = fork();
  if (child == 0) {
    const std::string command = ".backup '" + dest.string() + "'";
    execlp("sqlite3", "sqlite3", source.c_str(), command.c_str(), static_cast<char*>(nullptr));
    // Reached only when execlp fails. _exit skips flushing the stdio buffers inherited from the
    // parent, which would print their text twice; the 127 then fails the exit check below.
    _exit(127);
  }
  int status = 0;
  waitpid(child, &status, 0);
  const double took = seconds_since(start);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::fprintf(stderr, "sqlite3 .backup failed\n");
    std::exit(1);
  }
  return took;
}

double time_backup_now(const quillmar::framework::App& app) {
  // Each round starts without earlier copies, so listing and pruning them never adds to the time;
  // take_copy creates the folder again.
  fs::remove_all(quillmar::backups::backups_folder(app));
  const auto start = Clock::now();
  const auto result = quillmar::backups::take_copy(app, std::nullopt);
  const double took = seconds_since(start);
  if (!result.entry.intact) {
    std::fprintf(stderr, "backup_now made a copy that is not intact\n");
    std::exit(1);
  }
  return took;
}

// Takes its own copy to sort, leaving the caller's order alone. The list must not be empty, and an
// even count gives the upper of the two middle values.
double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

}  // namespace

int main() {
  // A writable array, because mkdtemp replaces the X's in place.
  char pattern[] = "/tmp/quillmar-backup-bench-XXXXXX";
  const fs::path root = mkdtemp(pattern);
  // The environment is changed before the app's paths are worked out, so the benchmark uses a home
  // of its own.
  setenv("HOME", root.c_str(), 1);
  setenv("XDG_CONFIG_HOME", (root / ".config").c_str(), 1);
  setenv("XDG_DATA_HOME", (root / ".local/share").c_str(), 1);
  const quillmar::framework::App app(quillmar::framework::app_paths_for("app.quillmar.desktop"));
  const auto live = quillmar::backups::catalogue_path(app);
  // SQLite creates the database file but not the folders above it.
  fs::create_directories(live.parent_path());

  make_catalogue(live);
  std::printf("catalogue: %.1f MB\n", fs::file_size(live) / 1048576.0);

  // One round of each first, so both read a warm file.
  time_sqlite_shell(live, root / "shell.db");
  time_backup_now(app);
  std::vector<double> ours, shell;
  for (int round = 0; round < kRounds; ++round) {
    shell.push_back(time_sqlite_shell(live, root / "shell.db"));
    ours.push_back(time_backup_now(app));
  }
  const double ours_median = median(ours), shell_median = median(shell);
  std::printf("backup_now (snapshot, checked, on disk): %.3f s\n", ours_median);
  std::printf("sqlite3 SOURCE \".backup DEST\":          %.3f s\n", shell_median);
  // For example, medians of 0.60 s and 0.50 s print 1.20, just within the goal.
  std::printf("ratio: %.2f (goal: at most 1.20)\n", ours_median / shell_median);
  fs::remove_all(root);
  return 0;
}
