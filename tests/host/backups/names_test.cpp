// Copy names, device slugs and the machine id kept in "backups.json".
#include <gtest/gtest.h>

#include "backups/device.h"
#include "backups/device_name.h"
#include "backups/names.h"
#include "backups/prefs.h"
#include "catalogue_fixture.h"

namespace quillmar::backups::testing {
namespace {

// Pins down the text rules behind the copies: how a file name is built and read back, which
// reasons may go into it, and how a device gets its slug. The first tests call plain functions
// with tables of input and need no files. Those built on MachineIdTest use the preferences file,
// because device_slug reads the machine id there and stores a new one when it is missing or
// invalid. The last test fixes how that file is read and the exact bytes written.
struct NameCase {
  const char* name;
  std::optional<std::int64_t> seconds;
  const char* device;
};

// Seconds and device are read independently: "17x" gives no seconds, yet the device "mac" is still
// found. In "--5-mac" the seconds field is empty, so 5 is taken as the device and not as a
// negative time. Twenty nines do not fit in 64 bits and give no seconds instead of a wrapped
// number. A name with another prefix or ending, such as ".db-wal", gives neither.
TEST(CopyNames, ParsesSecondsAndDevice) {
  const NameCase cases[] = {
      {"pemdro-tracks-1700000000-studio.a1b2-before-import.db", 1700000000, "studio.a1b2"},
      {"pemdro-tracks-1700000000-studio.a1b2.db", 1700000000, "studio.a1b2"},
      // Copies from before slugs existed.
      {"pemdro-tracks-1700000000-before-restore.db", 1700000000, ""},
      {"pemdro-tracks-1700000000.db", 1700000000, ""},
      {"pemdro-tracks-+1700000000-mac.db", 1700000000, "mac"},
      {"pemdro-tracks-1700000000--x.db", 1700000000, ""},
      {"pemdro-tracks-17x-mac.db", std::nullopt, "mac"},
      {"pemdro-tracks--mac.db", std::nullopt, "mac"},
      {"pemdro-tracks--5-mac.db", std::nullopt, "5"},
      {"pemdro-tracks-99999999999999999999-mac.db", std::nullopt, "mac"},
      {"pemdro-tracks-1700000000-mac.db-wal", std::nullopt, ""},
      {"pemdro-tracks.db", std::nullopt, ""},
      {"my-tracks-1700000000-mac.db", std::nullopt, ""},
  };
  for (const auto& c : cases) {
    const auto parsed = parse_name(c.name);
    EXPECT_EQ(parsed.seconds, c.seconds) << c.name;
    EXPECT_EQ(parsed.device, c.device) << c.name;
  }
}

TEST(CopyNames, WritesTheNamingRule) {
  EXPECT_EQ(copy_name(1700000000, "studio.a1b2", std::nullopt), "pemdro-tracks-1700000000-studio.a1b2.db");
  EXPECT_EQ(copy_name(1700000000, "studio.a1b2", "before-import"),
            "pemdro-tracks-1700000000-studio.a1b2-before-import.db");
  // A negative time is written as 0. A minus sign would read as another separator, as "--5-mac"
  // shows above.
  EXPECT_EQ(copy_name(-20, "mac", std::nullopt), "pemdro-tracks-0-mac.db");
  const auto round_trip = parse_name(copy_name(1700000123, "box.00ff", "before-update"));
  EXPECT_EQ(round_trip.seconds, 1700000123);
  EXPECT_EQ(round_trip.device, "box.00ff");
}

// The reason becomes part of a file name, so dots, slashes, spaces and capitals are refused, and
// so is an empty one.
TEST(CopyNames, ReasonsThatCouldLeaveTheFolderAreRefused) {
  for (const char* reason : {"before-import", "before-restore", "before-update", "x1"})
    EXPECT_TRUE(is_valid_reason(reason)) << reason;
  for (const char* reason : {"", "../../evil", "a/b", "Before", "x y", "x.db"})
    EXPECT_FALSE(is_valid_reason(reason)) << reason;
}

// The first name gives "studiomac2023", 13 characters, and is cut to 12. Characters outside ASCII
// are dropped and not transliterated, so "Élan 7" becomes "lan7". When nothing remains, "linux"
// stands in.
TEST(DeviceSlug, NamePartKeepsTwelveAsciiLettersAndDigits) {
  EXPECT_EQ(slug_name_part("Studio Mac (2023)"), "studiomac202");
  EXPECT_EQ(slug_name_part("MacBook-Pro"), "macbookpro");
  EXPECT_EQ(slug_name_part("Студия"), "linux");
  EXPECT_EQ(slug_name_part(""), "linux");
  EXPECT_EQ(slug_name_part("--- ..."), "linux");
  EXPECT_EQ(slug_name_part("Élan 7"), "lan7");
}

TEST(DeviceSlug, MachineIdsAreFourHexDigits) {
  for (const char* id : {"3f0a", "3F0A", "0000"}) EXPECT_TRUE(is_machine_id(id)) << id;
  for (const char* id : {"3F0", "xyz1", "3f0a1", ""}) EXPECT_FALSE(is_machine_id(id)) << id;
}

class MachineIdTest : public BackupsTest {};

TEST_F(MachineIdTest, AValidIdIsKept) {
  write_prefs(app, {"/media/me/Backups", "3F0A"});
  // The slug has the id in lower case, while the file keeps the spelling it had.
  EXPECT_EQ(device_slug(app), slug_name_part(device_name()) + ".3f0a");
  const auto prefs = read_prefs(app);
  EXPECT_EQ(prefs.machine, "3F0A");
  EXPECT_EQ(prefs.folder, "/media/me/Backups");
}

TEST_F(MachineIdTest, AnInvalidOrMissingIdIsReplacedAndStoredOnce) {
  for (const char* stored : {"3F0", "xyz1"}) {
    write_prefs(app, {"/mnt/Backups", stored});
    const auto slug = device_slug(app);
    const auto prefs = read_prefs(app);
    // This has to stop the test on failure, because the next line dereferences the optional.
    ASSERT_TRUE(prefs.machine && is_machine_id(*prefs.machine)) << stored;
    EXPECT_EQ(slug, slug_name_part(device_name()) + "." + *prefs.machine);
    EXPECT_EQ(prefs.folder, "/mnt/Backups") << "other preferences are kept";
    // A second call must find the stored id. A fresh one each time would make one machine look
    // like several.
    EXPECT_EQ(device_slug(app), slug) << "the new id is reused";
  }
}

TEST_F(MachineIdTest, WithoutAPlaceToStoreTheIdTheSlugIsTheNameAlone) {
  // The configuration folder is a file: "backups.json" can be neither read nor written.
  const fs::path config = app.paths().config_dir;
  // The folder has to go first, so that a plain file can take its name.
  fs::remove_all(config);
  quillmar::testing::write_file(config, "not a folder");
  EXPECT_EQ(device_slug(app), slug_name_part(device_name()));
}

// Each value is read by itself: one of the wrong type counts as absent, and unknown keys are
// ignored. Text that is not JSON, or not an object, gives empty preferences and no error.
TEST_F(MachineIdTest, PrefsFileReading) {
  const auto file = prefs_path(app);
  const struct {
    const char* contents;
    std::optional<std::string> folder, machine;
  } cases[] = {
      {R"({"folder": "/mnt/a", "machine": "00ff", "extra": 1})", "/mnt/a", "00ff"},
      {R"({"folder": null})", std::nullopt, std::nullopt},
      {R"({"folder": 5, "machine": ["x"]})", std::nullopt, std::nullopt},
      {"{ not json", std::nullopt, std::nullopt},
      {"[1, 2]", std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) {
    quillmar::testing::write_file(file, c.contents);
    const auto prefs = read_prefs(app);
    EXPECT_EQ(prefs.folder, c.folder) << c.contents;
    EXPECT_EQ(prefs.machine, c.machine) << c.contents;
  }
  write_prefs(app, {std::nullopt, "abcd"});
  // An absent value is written as null, not left out.
  EXPECT_EQ(quillmar::testing::read_file(file), "{\n  \"folder\": null,\n  \"machine\": \"abcd\"\n}\n");
}

}  // namespace
}  // namespace quillmar::backups::testing
