// A catalogue this build cannot open (its last page cut in half, or a
// migration recorded by a newer build) over many launches: its copies are
// kept apart, the good copies stay listed, and the copy the failure screen
// offers is one that opens.
#include <gtest/gtest.h>

#include <functional>

#include "backups/copies.h"
#include "backups/inspect.h"
#include "backups/launch_backup.h"
#include "backups/restore.h"
#include "catalogue_fixture.h"
#include "framework/database/bridge.h"
#include "framework/database/restore_gate.h"
#include "migrations/migrations.h"
#include "support/command_caller.h"

namespace quillmar::backups::testing {
namespace {

struct Breakage {
  const char* name;
  std::function<void(const fs::path&)> apply;
  const char* word;  // in the names of the copies kept apart
};

// What the window's load answers: "" when the catalogue opens.
std::string load_error(framework::App& app) {
  quillmar::testing::CommandCaller bridge(app, "main");
  framework::database::register_commands(bridge.table, "sqlite:pemdro-tracks.db", migrations::all());
  const auto error = bridge.error_of("plugin:sql|load", {{"db", "sqlite:pemdro-tracks.db"}});
  return error == quillmar::testing::kNoFailure ? "" : error;
}

std::vector<fs::path> files_in(const fs::path& folder) {
  std::vector<fs::path> found;
  std::error_code error;
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
    if (it->is_regular_file()) found.push_back(it->path());
  return found;
}

class UnusableCatalogueTest : public BackupsTest, public ::testing::WithParamInterface<Breakage> {};

TEST_P(UnusableCatalogueTest, TwentyLaunchesKeepTheGoodCopiesAndTheScreenRestoresOne) {
  make_bridge_catalogue(app, 400);
  std::vector<std::string> good;
  for (int i = 0; i < 3; ++i) good.push_back(take_copy(app, std::nullopt).entry.path);
  GetParam().apply(live());
  ASSERT_NE(load_error(app), "") << "the broken catalogue really does not open";

  for (int launch = 0; launch < 20; ++launch) backup_on_launch(app);

  // Only the good copies are listed, each intact and each passing the full check.
  std::vector<std::string> listed;
  for (const auto& entry : list_backups(app)) {
    listed.push_back(entry.path);
    EXPECT_TRUE(entry.intact) << entry.name;
  }
  EXPECT_EQ(listed, std::vector<std::string>(good.rbegin(), good.rend()));
  for (const auto& path : good) EXPECT_EQ(failure_of([&] { inspect_copy(app, path); }), quillmar::testing::kNoFailure);

  // The launch copies are apart, named for what is wrong, and bounded.
  const auto apart = files_in(unusable_folder(app));
  EXPECT_EQ(apart.size(), kUnusableKept);
  for (const auto& path : apart) {
    EXPECT_NE(path.filename().string().find(GetParam().word), std::string::npos) << path;
    EXPECT_NE(failure_of([&] { inspect_copy(app, path); }), quillmar::testing::kNoFailure) << path;
  }

  // The failure screen restores the newest copy that passes the check; the
  // broken catalogue goes apart, and the next start opens the restored one.
  const auto newest = list_backups(app).front();
  inspect_copy(app, newest.path);
  const fs::path kept = restore_backup(app, newest.path);
  EXPECT_EQ(kept.parent_path(), unusable_folder(app));
  EXPECT_EQ(list_backups(app).size(), 3u) << "the restore pushed nothing out";
  framework::database::reopen_after_restore(live());  // as the restarted program finds it
  EXPECT_EQ(load_error(app), "");
  EXPECT_EQ(Db(live()).number("SELECT count(*) FROM lists WHERE id LIKE 'list-%'"), 400);
}

INSTANTIATE_TEST_SUITE_P(Breakages, UnusableCatalogueTest,
                         ::testing::Values(Breakage{"LastPageCutInHalf", cut_last_page_in_half, "-damaged.db"},
                                           Breakage{"NewerBuild", add_newer_migration, "-newer-version.db"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quillmar::backups::testing
