// Catalogue files the bridge cannot use are refused with SQLite's text and
// left exactly as they were.
#include <gtest/gtest.h>
#include <unistd.h>

#include <functional>

#include "bridge_client.h"
#include "migrations/migrations.h"

namespace quillmar::testing {
namespace {

// One row of the table below. `name` becomes part of the test's name, so it must be unique and
// hold only letters, digits or underscores; `make` has to leave a file at `home.catalogue()`;
// `refusal` is compared with the whole error text.
struct BadFile {
  std::string name;
  std::function<void(BridgeHome&)> make;
  std::string refusal;
};

// Leaves a real catalogue with 200 notes of 400 bytes, 80,000 bytes in all, so the file spans many
// pages and a cut removes some in use. The bridge is closed before the caller resizes the file
// under it.
void catalogue_with_tracks(BridgeHome& home) {
  BridgeClient bridge(home.app, migrations::all());
  bridge.load();
  for (int i = 0; i < 200; ++i) {
    bridge.execute("INSERT INTO tracks (id, title, notes) VALUES (?, ?, ?)",
                   {std::to_string(i), "Track", std::string(400, 'n')});
  }
  bridge.close();
}

const std::vector<BadFile> kBadFiles = {
    {"NotSqlite",
     [](BridgeHome& home) {
       // Must not stay empty, because SQLite takes a zero-length file for a new database.
       std::string text;
       while (text.size() < 4096) text += "title,year\nRain,2019\n";
       write_file(home.catalogue(), text);
     },
     "file is not a database"},
    {"SqliteHeaderOverGarbage",
     [](BridgeHome& home) { write_file(home.catalogue(), std::string("SQLite format 3\0", 16) + std::string(8192, '\x7f')); },
     "file is not a database"},
    {"TruncatedToHalf",
     [](BridgeHome& home) {
       catalogue_with_tracks(home);
       // The first page survives with a valid header, so SQLite recognises the format and fails on
       // the missing pages instead.
       std::filesystem::resize_file(home.catalogue(), std::filesystem::file_size(home.catalogue()) / 2);
     },
     "database disk image is malformed"},
    {"TruncatedMidPage",
     [](BridgeHome& home) {
       catalogue_with_tracks(home);
       // Page sizes are powers of two from 512 up, so losing 1000 bytes always leaves a partial
       // last page.
       std::filesystem::resize_file(home.catalogue(), std::filesystem::file_size(home.catalogue()) - 1000);
     },
     "database disk image is malformed"},
};

class BadCatalogueFile : public ::testing::TestWithParam<BadFile> {};

TEST_P(BadCatalogueFile, IsRefusedWithNothingWritten) {
  BridgeHome home;
  GetParam().make(home);
  const std::string before = read_file(home.catalogue());

  BridgeClient bridge(home.app, migrations::all());
  EXPECT_EQ(bridge.error_of("plugin:sql|load", {{"db", kCatalogue}}), GetParam().refusal);
  // Asked twice because a refused load must leave no state behind that lets the next one succeed
  // or fail differently.
  EXPECT_EQ(bridge.error_of("plugin:sql|load", {{"db", kCatalogue}}), GetParam().refusal);
  EXPECT_EQ(read_file(home.catalogue()), before);
  EXPECT_FALSE(std::filesystem::exists(home.catalogue().string() + "-wal"));
}

INSTANTIATE_TEST_SUITE_P(Catalogue, BadCatalogueFile, ::testing::ValuesIn(kBadFiles),
                         [](const auto& info) { return info.param.name; });

TEST(UnusableFolder, ReadOnlyRefusesToCreateTheCatalogue) {
  if (geteuid() == 0) GTEST_SKIP() << "the superuser writes into read-only folders";
  BridgeHome home;
  const auto folder = home.app.paths().config_dir;
  // The folder can still be listed and entered, but no entry can be created in it.
  std::filesystem::permissions(folder, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  BridgeClient bridge(home.app, migrations::all());
  EXPECT_EQ(bridge.error_of("plugin:sql|load", {{"db", kCatalogue}}), "unable to open database file");
  // Restored before the home goes away, since entries cannot be removed from a folder without
  // write permission.
  std::filesystem::permissions(folder, std::filesystem::perms::owner_all);
  EXPECT_FALSE(std::filesystem::exists(home.catalogue()));
}

TEST(UnusableFolder, RefusesWhenTheConfigurationFolderIsAFile) {
  BridgeHome home;
  const auto folder = home.app.paths().config_dir;
  std::filesystem::remove_all(folder);
  write_file(folder, "not a folder");
  BridgeClient bridge(home.app, migrations::all());
  // `rfind` with position 0 answers 0 only when the text starts with this prefix; whatever follows
  // it is left open.
  EXPECT_EQ(bridge.error_of("plugin:sql|load", {{"db", kCatalogue}}).rfind("unable to create the folder " + folder.string(), 0),
            0u);
  EXPECT_EQ(read_file(folder), "not a folder");
}

}  // namespace
}  // namespace quillmar::testing
