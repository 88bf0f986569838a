// The check against the stand-in service: what counts as an update, the
// first-check address and marker, the stored time and the pending slot.
#include <gtest/gtest.h>

#include "framework/updater/updater.h"
#include "update_fixture.h"
#include "updates/check.h"
#include "updates/prefs.h"

namespace quillmar::updates::testing {
namespace {

using framework::Json;

// A check can leave traces in three places: the slot, the marker file and the stored preferences.
// Each test starts with a slot and home of its own, so the first check in a test is a first check
// unless the test stores an earlier one.
class CheckTest : public UpdateTest {
 protected:
  // Without the query, because the service looks routes up by path alone; one route therefore
  // answers both the first check and later ones.
  std::string check_path() const { return "/update/linux/" + framework::updater::update_arch() + "/1.3.3"; }
  Json check() { return check_for_updates(home.paths(), settings(), slot); }
  bool marker_exists() const { return fs::exists(first_check_marker(home.paths())); }
  PendingUpdate slot;
};

// The inner braces fill Route in order: status, body, headers, send_length, cut_after. Most cases
// stop after the body and keep the defaults.
struct AnswerCase {
  const char* name;
  Route route;
  const char* expected;  // the answer's JSON, or the failure text
};

class CheckAnswerTest : public CheckTest, public ::testing::WithParamInterface<AnswerCase> {};

// Success and failure go through one comparison: the answer's JSON text if nothing was thrown,
// otherwise the failure's text. Key order and spacing in the expected JSON therefore matter.
TEST_P(CheckAnswerTest, AnswersAsTheServiceSaid) {
  Route route = GetParam().route;
  // The service's port is known only at run time, so the body carries the five characters "{url}"
  // until here. Only the first occurrence is replaced.
  if (route.body.find("{url}") != std::string::npos) route.body.replace(route.body.find("{url}"), 5, service.address());
  service.route(check_path(), route);
  Json answer;
  const std::string failure = failure_of([&] { answer = check(); });
  EXPECT_EQ(failure == quillmar::testing::kNoFailure ? answer.dump() : failure, GetParam().expected);
}

// Equal and older versions are no update and answer null. A missing or non-text date becomes null
// and a missing note an empty text, but a two-part version or a missing signature fails the whole
// answer. In "cut_short" the address with a five-digit port is 22 characters, which makes the body
// 68 bytes; 12 are sent, so 56 remain.
INSTANTIATE_TEST_SUITE_P(
    Answers, CheckAnswerTest,
    ::testing::Values(
        AnswerCase{"no_content", {204, ""}, "null"},
        AnswerCase{"the_running_version", {200, R"({"version":"1.3.3","url":"{url}/a","signature":"s"})"}, "null"},
        AnswerCase{"an_older_version", {200, R"({"version":"1.2.9","url":"{url}/a","signature":"s"})"}, "null"},
        AnswerCase{"a_newer_version",
                   {200, R"({"version":"1.4.0","date":"2026-03-02T10:00:00Z","notes":"Faster.","url":"{url}/a","signature":"s"})"},
                   R"({"date":"2026-03-02","notes":"Faster.","version":"1.4.0"})"},
        AnswerCase{"no_date_no_notes", {200, R"({"version":"2.0.0","url":"{url}/a","signature":"s"})"},
                   R"({"date":null,"notes":"","version":"2.0.0"})"},
        AnswerCase{"a_date_that_is_no_text", {200, R"({"version":"2.0.0","date":20260302,"url":"{url}/a","signature":"s"})"},
                   R"({"date":null,"notes":"","version":"2.0.0"})"},
        AnswerCase{"a_server_error", {500, "boom"}, "the update service answered 500"},
        AnswerCase{"not_json", {200, "<html>"}, "the update service’s answer can’t be read"},
        AnswerCase{"a_version_of_two_parts", {200, R"({"version":"1.4","url":"{url}/a","signature":"s"})"},
                   "the update service’s answer can’t be read"},
        AnswerCase{"no_signature", {200, R"({"version":"1.4.0","url":"{url}/a"})"},
                   "the update service’s answer can’t be read"},
        AnswerCase{"cut_short", {200, R"({"version":"1.4.0","url":"{url}/a","signature":"s"})", {}, true, 12},
                   "transfer closed with 56 bytes remaining to read"}),
    [](const auto& info) { return std::string(info.param.name); });

// Only a check that succeeds ends the "first" state. The 500 leaves neither marker nor time, so
// the second request still carries ?first=1; the 204 stores both, and the third goes out without
// it.
TEST_F(CheckTest, AFailedFirstCheckKeepsTheNextOneFirst) {
  service.route(check_path(), {500, ""});
  EXPECT_EQ(failure_of([&] { check(); }), "the update service answered 500");
  EXPECT_FALSE(marker_exists());
  EXPECT_FALSE(read_update_prefs(home.paths().config_dir).last_check);

  // Replaces the failing route. An answer of "no update" is a good check too, so it counts as the
  // first.
  service.route(check_path(), {204, ""});
  EXPECT_EQ(check(), Json(nullptr));
  EXPECT_TRUE(marker_exists());
  EXPECT_TRUE(read_update_prefs(home.paths().config_dir).last_check);

  check();
  const auto requests = service.requests();
  ASSERT_EQ(requests.size(), 3u);
  EXPECT_EQ(requests[0], "GET " + check_path() + "?first=1");
  EXPECT_EQ(requests[1], "GET " + check_path() + "?first=1");
  EXPECT_EQ(requests[2], "GET " + check_path());
}

// The stored time alone shows that this isn't a first check, so the request has no ?first=1. The
// marker comes back although the service answers 500, so writing it again doesn't depend on a good
// answer.
TEST_F(CheckTest, AMissingMarkerBesideAStoredCheckIsOnlyWrittenAgain) {
  change_update_prefs(home.paths().config_dir, [](UpdatePrefs& prefs) { prefs.last_check = 1700000000; });
  service.route(check_path(), {500, ""});
  failure_of([&] { check(); });
  EXPECT_TRUE(marker_exists());
  EXPECT_EQ(service.requests(), std::vector<std::string>{"GET " + check_path()});
}

// The second check must clear what the first one found; otherwise an update the service no longer
// offers could still be installed.
TEST_F(CheckTest, TheSlotHoldsTheLastFindingAndAnEmptyAnswerEmptiesIt) {
  service.route(check_path(), {200, offer("1.4.0", "/a", "s")});
  check();
  ASSERT_TRUE(slot.get());
  EXPECT_EQ(slot.get()->version, "1.4.0");
  service.route(check_path(), {204, ""});
  check();
  EXPECT_FALSE(slot.get());
}

// Storing the new time must rewrite the preferences without resetting the others. Both are set to
// values other than their defaults, so a reset would show.
TEST_F(CheckTest, AGoodCheckKeepsTheOtherPreferences) {
  change_update_prefs(home.paths().config_dir, [](UpdatePrefs& prefs) {
    prefs.auto_check = false;
    prefs.later = "1.4.0";
  });
  service.route(check_path(), {204, ""});
  check();
  const auto stored = read_update_prefs(home.paths().config_dir);
  EXPECT_FALSE(stored.auto_check);
  EXPECT_EQ(stored.later, "1.4.0");
  // value_or(0) turns a missing time into a failed comparison. The bound is only a moment in the
  // past, since the exact time isn't known.
  EXPECT_GT(stored.last_check.value_or(0), 1700000000);
}

TEST_F(CheckTest, PlainHttpOffThisComputerIsRefused) {
  auto plain = settings();
  plain.endpoint = "http://updates.example.invalid/update/{{target}}/{{arch}}/{{current_version}}";
  EXPECT_EQ(failure_of([&] { check_for_updates(home.paths(), plain, slot); }),
            "first check url: not a usable address: http://updates.example.invalid/update/linux/" +
                framework::updater::update_arch() + "/1.3.3?first=1");
  // The lower-level check refuses by itself, and an address in a private network counts as another
  // computer.
  EXPECT_TRUE(failure_of([&] { framework::updater::check_for_update("http://10.0.0.1/x", "1.3.3"); })
                  .starts_with("refused to follow the update service to http://10.0.0.1/x"));
}

}  // namespace
}  // namespace quillmar::updates::testing
