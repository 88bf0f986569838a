// Counting, consent and days of use in "usage.json", through the real file.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "framework/log.h"
#include "support/failure.h"
#include "usage/store.h"
#include "usage/usage_file.h"
#include "usage_fixture.h"

namespace quillmar::usage::testing {
namespace {

using framework::Json;

constexpr const char* kToday = "2026-03-15";

// gtest builds a new fixture for each test, so every test starts with its own UsageHome.
struct StoreTest : ::testing::Test {
  UsageHome usage;
  void record(const std::string& name, Json props = Json::object(), const std::string& day = kToday) {
    record_event(usage.file(), day, name, props);
  }
};

// Until consent is answered, events collect in pending and the queue stays empty. The limit is on
// distinct entries: event_200 to event_249 find the list full and are dropped, while the second
// event_0 still raises its entry to 2. What came first is kept here, unlike in the queue.
TEST_F(StoreTest, BeforeTheAnswerAtMost200WaitAndRepeatsCount) {
  for (int i = 0; i < 250; ++i) record("event_" + std::to_string(i));  // each one a real write
  record("event_0");
  const Stored stored = usage.stored();
  ASSERT_EQ(stored.pending.size(), 200u);
  EXPECT_TRUE(stored.queue.empty());
  EXPECT_EQ(stored.pending.front().name, "event_0");
  EXPECT_EQ(stored.pending.front().n, 2u);
  EXPECT_EQ(stored.pending.back().name, "event_199");
}

TEST_F(StoreTest, EventsMergeByDayNameAndProps) {
  // With consent given first, the events go straight to the queue.
  set_consent(usage.file(), kToday, true, "id");
  struct Case {
    const char* day;
    const char* name;
    Json props;
  } cases[] = {
      {kToday, "import_done", {{"kind", "csv"}, {"rows", "1-75"}}},
      {kToday, "import_done", {{"rows", "1-75"}, {"kind", "csv"}}},  // same props, other order
      {kToday, "import_done", {{"kind", "xlsx"}, {"rows", "1-75"}}},
      {"2026-03-16", "import_done", {{"kind", "csv"}, {"rows", "1-75"}}},
      {kToday, "export_done", Json::object()},
  };
  for (const auto& c : cases) record(c.name, c.props, c.day);
  const auto queue = usage.stored().queue;
  ASSERT_EQ(queue.size(), 4u);
  // Five records make four entries. The first two differ only in the order of their props and
  // merge, and the merged entry keeps its place at the front; a different kind, day or name each
  // starts an entry of its own.
  EXPECT_EQ(queue[0].n, 2u);
  for (std::size_t i = 1; i < queue.size(); ++i) EXPECT_EQ(queue[i].n, 1u) << i;
}

TEST_F(StoreTest, CountsStayAtTheirLargestValue) {
  // 4294967295 is the largest 32-bit unsigned value. One more would wrap to 0, so the count has to
  // stay put.
  usage.write(R"({"consent":true,"queue":[{"day":"2026-03-15","name":"undo","props":{},"n":4294967295}]})");
  record("undo");
  EXPECT_EQ(usage.stored().queue.at(0).n, 4294967295u);
}

TEST_F(StoreTest, TheQueueKeepsTheNewest1000) {
  std::string events;
  // The full queue is written as text in one go, which spares a thousand read-modify-writes.
  for (int i = 0; i < 1000; ++i) {
    events += std::string(i ? "," : "") + R"({"day":"2026-03-14","name":"event_)" + std::to_string(i) +
              R"(","props":{},"n":1})";
  }
  usage.write(R"({"consent":true,"queue":[)" + events + "]}");
  for (int i = 1000; i < 1005; ++i) record("event_" + std::to_string(i));
  const auto queue = usage.stored().queue;
  ASSERT_EQ(queue.size(), 1000u);
  // Five events on top of 1000 push out event_0 to event_4, so the oldest go first.
  EXPECT_EQ(queue.front().name, "event_5");
  EXPECT_EQ(queue.back().name, "event_1004");
}

TEST_F(StoreTest, SendMovesPendingAndKeepsTheId) {
  // Consent is still null, so the "redo" recorded next joins this entry in pending. Both must then
  // move to the queue in that order, with the count of 3 intact.
  usage.write(R"({"consent":null,"install_id":"kept","pending":[{"day":"2026-03-14","name":"undo","props":{},"n":3}]})");
  record("redo");
  const Stored stored = set_consent(usage.file(), kToday, true, "fresh");
  EXPECT_EQ(stored.consent, true);
  EXPECT_EQ(stored.asked_at, kToday);
  // An id already in the file wins over the one passed in.
  EXPECT_EQ(stored.install_id, "kept");
  EXPECT_TRUE(stored.pending.empty());
  ASSERT_EQ(stored.queue.size(), 2u);
  EXPECT_EQ(stored.queue[0].name, "undo");
  EXPECT_EQ(stored.queue[0].n, 3u);
  EXPECT_EQ(stored.queue[1].name, "redo");

  // Without an id yet, the given one is taken.
  UsageHome fresh;
  EXPECT_EQ(set_consent(fresh.file(), kToday, true, "given").install_id, "given");
}

TEST_F(StoreTest, DontSendWipesEverythingAndDropsLaterEvents) {
  set_consent(usage.file(), kToday, true, "id");
  record("undo");
  // Written directly so that queue, pending, id and last_sent are all filled at once, and each has
  // something to lose.
  usage.write(R"({"consent":true,"install_id":"id","last_sent":1700000000,)"
              R"("queue":[{"day":"2026-03-15","name":"undo","props":{},"n":1}],)"
              R"("pending":[{"day":"2026-03-15","name":"redo","props":{},"n":1}]})");
  const Stored stored = set_consent(usage.file(), kToday, false, "ignored");
  EXPECT_EQ(stored.consent, false);
  EXPECT_FALSE(stored.install_id);
  EXPECT_FALSE(stored.last_sent);
  EXPECT_TRUE(stored.queue.empty());
  EXPECT_TRUE(stored.pending.empty());
  record("undo");
  // Two starts with different versions would queue an update event if consent were given; after a
  // refusal they must leave nothing behind.
  record_start(usage.file(), kToday, "1.0.0");
  record_start(usage.file(), kToday, "2.0.0");
  EXPECT_TRUE(usage.stored().queue.empty());
  EXPECT_TRUE(usage.stored().pending.empty());
}

TEST_F(StoreTest, ANewIdOnlyWithConsent) {
  record("undo");
  // Without consent the call sets no id and leaves the waiting event alone.
  EXPECT_EQ(renew_install_id(usage.file(), "new").install_id, std::nullopt);
  EXPECT_EQ(usage.stored().pending.size(), 1u);
  set_consent(usage.file(), kToday, true, "old");
  record("redo");
  // With consent the new id also empties the queue, which by now holds both "undo" and "redo", so
  // events counted under the old id don't go out under the new one.
  const Stored renewed = renew_install_id(usage.file(), "new");
  EXPECT_EQ(renewed.install_id, "new");
  EXPECT_TRUE(renewed.queue.empty());
}

TEST_F(StoreTest, StartsOn31DaysKeepTheLatest30) {
  Json summary;
  for (int day = 1; day <= 31; ++day) {
    char date[16];
    // Zero-padded, since dates are stored as YYYY-MM-DD.
    std::snprintf(date, sizeof date, "2026-01-%02d", day);
    summary = record_start(usage.file(), date, "1.0.0");
  }
  const auto days = usage.stored().days;
  ASSERT_EQ(days.size(), 30u);
  EXPECT_EQ(days.front(), "2026-01-02");
  EXPECT_EQ(days.back(), "2026-01-31");
  // The summary is the one from the last start, on the 31st: the 25th to the 31st make 7, however
  // many days are stored.
  EXPECT_EQ(summary["days_used_7"], 7);
}

// For the 15th the window runs from the 9th to the 15th, and record_start adds today before
// counting. The first row therefore counts the 9th, the 12th and today. In the third row only the
// 14th is a real date in the right form, which with today makes 2.
TEST_F(StoreTest, DaysUsedCountTodayAndTheSixBefore) {
  struct Case {
    const char* days;
    unsigned expected;
  } cases[] = {
      {R"(["2026-03-08","2026-03-09","2026-03-12"])", 3},  // today joins; the 8th is seven days back
      {R"(["2026-03-09","2026-03-10","2026-03-11","2026-03-12","2026-03-13","2026-03-14"])", 7},
      {R"(["not a date","2026-02-30","2026-3-14","2026-03-14"])", 2},
      {R"(["2026-03-20"])", 1},  // a date after today (clock moved back) is not counted
  };
  for (const auto& c : cases) {
    usage.write(std::string(R"({"days":)") + c.days + "}");
    EXPECT_EQ(record_start(usage.file(), kToday, "1.0.0")["days_used_7"], c.expected) << c.days;
  }
  // Across a month's end.
  usage.write(R"({"days":["2026-02-25","2026-02-28"]})");
  // Six days before 4 March 2026 is 26 February, so the 28th counts, the 25th doesn't, and today
  // makes 2.
  EXPECT_EQ(record_start(usage.file(), "2026-03-04", "1.0.0")["days_used_7"], 2);
}

// updated_from is set only on the first start after the version changes. A first start has no
// earlier version to name, and a repeated start finds its own version already stored. Only the
// step from 1.0.0 to 1.1.0 may therefore queue an event.
TEST_F(StoreTest, ANewVersionCountsOneUpdate) {
  set_consent(usage.file(), kToday, true, "id");
  EXPECT_EQ(record_start(usage.file(), kToday, "1.0.0")["updated_from"], nullptr);  // first start
  EXPECT_TRUE(usage.stored().queue.empty());
  EXPECT_EQ(record_start(usage.file(), kToday, "1.0.0")["updated_from"], nullptr);
  EXPECT_EQ(record_start(usage.file(), kToday, "1.1.0")["updated_from"], "1.0.0");
  EXPECT_EQ(record_start(usage.file(), kToday, "1.1.0")["updated_from"], nullptr);
  const auto queue = usage.stored().queue;
  ASSERT_EQ(queue.size(), 1u);
  EXPECT_EQ(queue[0].name, "update_installed");
  EXPECT_EQ(queue[0].n, 1u);
  EXPECT_EQ(usage.stored().last_version, "1.1.0");
}

TEST_F(StoreTest, BrokenFilesReadAsNeverAskedAndAreReplacedWhole) {
  // Covers text that doesn't parse, a file cut short, bytes that aren't UTF-8, and "[1,2]" and
  // "null", which are valid JSON but not an object.
  for (const char* text : {"not json at all", "", "[1,2]", "{\"consent\":", "\xff\xfe{}", "null"}) {
    usage.write(text);
    const Json view = usage.call("usage_prefs");
    EXPECT_EQ(view["consent"], nullptr) << text;
    EXPECT_EQ(view["queued"], 0) << text;
    record("undo");
    // One record is enough to replace the broken text with a complete file. The comparison is
    // exact, so it also fixes the order of the keys and that unset ones are written as null.
    EXPECT_EQ(usage.text(),
              R"({"consent":null,"asked_at":null,"install_id":null,"last_sent":null,"last_version":null,)"
              R"("days":[],"queue":[],"pending":[{"day":"2026-03-15","name":"undo","props":{},"n":1}]})")
        << text;
  }
}

TEST_F(StoreTest, DeeplyNestedFilesReadAsNeverAsked) {
  // Handling 200000 levels by recursion could exhaust the stack, so these texts check for a crash
  // as much as for the result. They put the depth at the top level, inside props, and inside props
  // with every bracket closed.
  const std::string depth(200000, '[');
  const std::string in_props = std::string(R"({"consent":true,"queue":[{"day":"2026-03-15","name":"a","props":)") + depth;
  // Well-formed too: a value this deep is never built, so never copied.
  const std::string closed = in_props + std::string(200000, ']') + R"(,"n":1}]})";
  for (const std::string& text : std::vector<std::string>{depth, in_props, closed}) {
    usage.write(text);
    EXPECT_EQ(usage.call("usage_prefs")["consent"], nullptr);
  }
  usage.write(R"({"consent":true,"queue":[{"day":"2026-03-15","name":"a","props":{"x":)" + std::string(5000, '[') +
              std::string(5000, ']') + "},\"n\":1}]}");
  record("b");
  // 5000 levels are still accepted. Had the file been rejected, consent would be lost and "b"
  // would have gone to pending; instead the queue holds the old entry and the new one.
  EXPECT_EQ(usage.stored().queue.size(), 2u);
}

TEST_F(StoreTest, WrongKindsTakeTheEmptyValues) {
  // Each wrong value is dropped by itself without spoiling its neighbours. The number goes from
  // days but the date stays, and of the four queue items only the first is kept: the others lack a
  // day, have a count of 0 or aren't objects.
  usage.write(R"({"consent":"yes","asked_at":5,"install_id":["x"],"last_sent":-4,"days":["2026-03-01",7],)"
              R"("queue":[{"day":"2026-03-01","name":"undo","props":{},"n":2},{"name":"no day"},)"
              R"({"day":"2026-03-01","name":"zero","props":{},"n":0},"text"],"pending":{},"extra":1})");
  const Stored stored = usage.stored();
  EXPECT_FALSE(stored.consent);
  EXPECT_FALSE(stored.asked_at);
  EXPECT_FALSE(stored.install_id);
  EXPECT_FALSE(stored.last_sent);
  EXPECT_EQ(stored.days, std::vector<std::string>{"2026-03-01"});
  ASSERT_EQ(stored.queue.size(), 1u);
  EXPECT_EQ(stored.queue[0].n, 2u);
  EXPECT_TRUE(stored.pending.empty());
}

TEST_F(StoreTest, AFailedWriteIsLoggedAndTheCommandStillAnswers) {
  // Sends the log to this test's own folder, where the warning is read back below.
  framework::log::start(usage.app.paths().log_dir);
  // A folder where the file should be makes the rename fail.
  std::filesystem::create_directories(usage.file() / "blocked");
  EXPECT_EQ(usage.call("usage_record", {{"name", "undo"}, {"props", Json::object()}}), nullptr);
  // The answer shows the new consent although it couldn't be saved, so the caller sees the choice
  // it just made.
  EXPECT_EQ(usage.call("usage_set_consent", {{"on", true}, {"installId", "id"}})["consent"], true);
  const auto log = quillmar::testing::read_file(usage.app.paths().log_dir / "quillmar.log");
  EXPECT_NE(log.find("[quillmar::usage][WARN] usage: couldn’t save usage.json: "), std::string::npos) << log;
  framework::log::start(usage.home.root() / "elsewhere");
}

TEST_F(StoreTest, CommandsReadTheirArguments) {
  // Each row gives the arguments of a command and the exact error expected, or kNoFailure. Turning
  // consent off needs no installId, so that row has to succeed. The others cover a missing key, a
  // list where a map belongs, and counts that are negative or fractional.
  struct Case {
    const char* command;
    Json args;
    const char* error;
  } cases[] = {
      {"usage_set_consent", {{"installId", "id"}},
       "invalid args `on` for command `usage_set_consent`: command usage_set_consent missing required key on"},
      {"usage_set_consent", {{"on", false}}, quillmar::testing::kNoFailure},
      {"usage_record", {{"name", "undo"}, {"props", Json::array()}},
       "invalid args `props` for command `usage_record`: invalid type: sequence, expected a map"},
      {"usage_record", {{"name", "undo"}},
       "invalid args `props` for command `usage_record`: command usage_record missing required key props"},
      {"usage_new_id", Json::object(),
       "invalid args `installId` for command `usage_new_id`: command usage_new_id missing required key installId"},
      {"usage_send", {{"body", "{}"}, {"count", -1}},
       "invalid args `count` for command `usage_send`: invalid value: integer `-1`, expected u64"},
      {"usage_send", {{"body", "{}"}, {"count", 1.5}},
       "invalid args `count` for command `usage_send`: invalid type: floating point `1.5`, expected u64"},
  };
  for (const auto& c : cases) EXPECT_EQ(usage.error_of(c.command, c.args), c.error) << c.command << " " << c.args;
}

TEST_F(StoreTest, TheViewAndTheBatchAsTheInterfaceReadsThem) {
  usage.call("usage_set_consent", {{"on", true}, {"installId", "abc"}});
  usage.call("usage_record", {{"name", "side_window"}, {"props", {{"mode", "fill"}}}});
  const Json view = usage.call("usage_prefs");
  EXPECT_EQ(view["install_id"], "abc");
  EXPECT_EQ(view["queued"], 1);
  EXPECT_EQ(view["os"], "linux");
  // The architecture depends on the machine running the test, so it only has to be present.
  EXPECT_FALSE(view["arch"].get<std::string>().empty());
  const Json batch = usage.call("usage_batch");
  ASSERT_EQ(batch.size(), 1u);
  EXPECT_EQ(batch[0]["name"], "side_window");
  EXPECT_EQ(batch[0]["props"]["mode"], "fill");
  EXPECT_EQ(batch[0]["n"], 1);
  // Looks the command up in the table instead of calling it, which checks how it is registered
  // without sending anything.
  EXPECT_EQ(usage.table.find("usage_send")->runs, framework::Runs::Async);
}

}  // namespace
}  // namespace quillmar::usage::testing
