#pragma once
// Real SQLite catalogues for the backup tests, and a fixture with a temporary
// home and an application over it.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "backups/locations.h"
#include "framework/app.h"
#include "support/failure.h"
#include "support/temp_home.h"

namespace quillmar::backups::testing {

namespace fs = std::filesystem;

// One connection to a test database; every failure fails the test.
class Db {
 public:
  explicit Db(const fs::path& path);
  ~Db();
  Db(const Db&) = delete;
  Db& operator=(const Db&) = delete;
  void run(const std::string& sql);
  long long number(const std::string& sql);
  std::string text(const std::string& sql);
  // Closing then leaves the journal unfolded, as a process that died would.
  void keep_journal_on_close();

 private:
  sqlite3* db_ = nullptr;
};

// A catalogue in WAL mode with `rows` rows in table tracks (a title and a
// blob of `blob_bytes` random bytes each), its journal folded in and closed.
void make_catalogue(const fs::path& path, int rows, int blob_bytes = 64);
long long track_count(const fs::path& path);
std::string quick_check(const fs::path& path);

// A file of `size` bytes: `head` followed by zero bytes.
void write_bytes(const fs::path& path, const std::string& head, std::size_t size);

// The names of the files in `folder`, sorted.
std::vector<std::string> names_in(const fs::path& folder);

// A valid SQLite header of 100 bytes with this page size field and page count.
std::string sqlite_header(unsigned page_size_field, unsigned page_count);

// The live catalogue as this build's bridge makes it (every migration
// applied), with `lists` extra rows in table lists, its journal folded in.
void make_bridge_catalogue(framework::App& app, int lists);

// Cuts the file's last page in half, as an interrupted sync or a failing disk
// leaves it.
void cut_last_page_in_half(const fs::path& path);

// Records a migration this build does not have, as a newer build would.
void add_newer_migration(const fs::path& path);

using quillmar::testing::failure_of;

class BackupsTest : public ::testing::Test {
 protected:
  quillmar::testing::TempHome home;
  framework::App app{home.paths()};

  fs::path live() const { return catalogue_path(app); }
  fs::path local_folder() const { return backups_folder(app); }
  fs::path mirror_folder() const { return home.root() / "mirror"; }
  std::vector<std::string> config_names() const { return names_in(app.paths().config_dir); }
};

}  // namespace quillmar::backups::testing
