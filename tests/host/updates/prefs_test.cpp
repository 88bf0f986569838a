// "updates.json": defaults per key, whole writes, and one lock over each
// read-modify-write.
#include <gtest/gtest.h>

#include <thread>

#include "support/failure.h"
#include "support/temp_home.h"
#include "updates/prefs.h"

namespace quillmar::updates {
namespace {

using quillmar::testing::read_file;
using quillmar::testing::write_file;

// A test row: the file's text and the settings expected from it, compared as compact JSON so one
// string covers all three keys.
struct StoredCase {
  const char* name;
  std::optional<std::string> contents;  // none: no file
  const char* expected;                 // prefs_json of what is read
};

class PrefsTest : public ::testing::TestWithParam<StoredCase> {};

TEST_P(PrefsTest, ReadsEachKeyOrItsDefault) {
  quillmar::testing::TempHome home;
  const auto config = home.paths().config_dir;
  // "missing" writes no file at all while "empty" writes one of zero length, so both ways of
  // having nothing to parse must give the defaults.
  if (GetParam().contents) write_file(config / "updates.json", *GetParam().contents);
  EXPECT_EQ(prefs_json(read_update_prefs(config)).dump(), GetParam().expected);
}

// The bad rows differ in how far the fallback reaches. Text that isn't an object loses everything,
// while in "only auto" the stored false survives beside two defaults, and in "wrong types" each
// value falls back by itself. "all keys" stores its keys in another order than the one expected
// back.
INSTANTIATE_TEST_SUITE_P(
    Files, PrefsTest,
    ::testing::Values(
        StoredCase{"missing", std::nullopt, R"({"auto":true,"last_check":null,"later":null})"},
        StoredCase{"array", std::string("[]"), R"({"auto":true,"last_check":null,"later":null})"},
        StoredCase{"garbage", std::string("{auto: yes"), R"({"auto":true,"last_check":null,"later":null})"},
        StoredCase{"empty", std::string(""), R"({"auto":true,"last_check":null,"later":null})"},
        StoredCase{"only auto", std::string(R"({"auto": false})"), R"({"auto":false,"last_check":null,"later":null})"},
        StoredCase{"all keys", std::string(R"({"later":"1.4.0","last_check":1700000000,"auto":true})"),
                   R"({"auto":true,"last_check":1700000000,"later":"1.4.0"})"},
        StoredCase{"wrong types", std::string(R"({"auto":"no","last_check":"soon","later":7})"),
                   R"({"auto":true,"last_check":null,"later":null})"}),
    [](const auto& info) {
      std::string name = info.param.name;
      // gtest takes only letters, digits and underscores in these names, so "only auto" becomes
      // only_auto; rows must still differ afterwards. The cast is needed because isalnum is
      // undefined for negative char values.
      for (char& c : name) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
      return name;
    });

TEST(UpdatePrefsWrite, AChangeOverAnArrayWritesACompleteFileInKeyOrder) {
  quillmar::testing::TempHome home;
  const auto config = home.paths().config_dir;
  write_file(config / "updates.json", "[]");
  const auto stored = change_update_prefs(config, [](UpdatePrefs& prefs) { prefs.auto_check = false; });
  EXPECT_FALSE(stored.auto_check);
  // The whole text is compared, so the indentation, the explicit nulls and the missing final
  // newline are part of what is checked.
  EXPECT_EQ(read_file(config / "updates.json"), "{\n  \"auto\": false,\n  \"last_check\": null,\n  \"later\": null\n}");
}

TEST(UpdatePrefsWrite, KeepsTheOtherKeysAndMakesTheFolder) {
  quillmar::testing::TempHome home;
  // Nothing here creates "deeper", so the first change has to.
  const auto config = home.paths().config_dir / "deeper";
  change_update_prefs(config, [](UpdatePrefs& prefs) { prefs.last_check = 1700000000; });
  // This change sets only the version; the time in the result can only come from reading back what
  // the first change wrote.
  const auto stored = change_update_prefs(config, [](UpdatePrefs& prefs) { prefs.later = "1.4.0"; });
  EXPECT_EQ(prefs_json(stored).dump(), R"({"auto":true,"last_check":1700000000,"later":"1.4.0"})");
}

TEST(UpdatePrefsWrite, AFailedWriteSaysSo) {
  quillmar::testing::TempHome home;
  const auto config = home.paths().config_dir;
  // A folder that isn't empty can't be replaced by a file, so the save fails whatever rights the
  // tests run with.
  std::filesystem::create_directories(config / "updates.json" / "in the way");
  const std::string failure = quillmar::testing::failure_of(
      [&] { change_update_prefs(config, [](UpdatePrefs& prefs) { prefs.auto_check = false; }); });
  EXPECT_TRUE(failure.starts_with("Couldn’t save update settings: ")) << failure;
}

// A check storing its time on a worker while the switch is turned off on the
// main thread: the switch must survive every interleaving.
TEST(UpdatePrefsWrite, ACheckNeverUndoesASwitch) {
  quillmar::testing::TempHome home;
  const auto config = home.paths().config_dir;
  std::thread check([&] {
    // The last round stores 299 and the other thread never sets last_check, so 299 is the only
    // correct final value.
    for (int i = 0; i < 300; ++i) change_update_prefs(config, [&](UpdatePrefs& prefs) { prefs.last_check = i; });
  });
  // Without one lock over read and write, the worker could read auto as true, let this write
  // false, then put its stale true back.
  for (int i = 0; i < 100; ++i) change_update_prefs(config, [](UpdatePrefs& prefs) { prefs.auto_check = false; });
  check.join();
  const auto stored = read_update_prefs(config);
  EXPECT_FALSE(stored.auto_check);
  EXPECT_EQ(stored.last_check, 299);
}

}  // namespace
}  // namespace quillmar::updates
