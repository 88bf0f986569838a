// Sending a report to a stand-in usage service on 127.0.0.1.
#include <gtest/gtest.h>

#include <ctime>

#include "fake_usage_service.h"
#include "framework/log.h"
#include "usage/store.h"
#include "usage/upload.h"
#include "usage_fixture.h"

namespace quillmar::usage::testing {
namespace {

using framework::Json;

// Sends reports to a fake HTTP service and checks what the usage file holds afterwards: which
// queue entries remain and whether last_sent is set. The fixture stores consent, record() fills
// the queue, body_of_queue() snapshots it into a report, and send() passes that report on with the
// number of entries it carries. The service's before_answer hook changes the file while a report
// is under way, so the snapshot has to be taken before the hook can run.
constexpr const char* kToday = "2026-03-15";

struct UploadTest : ::testing::Test {
  UsageHome usage;
  FakeUsageService service;

  // Consent is in place before each test body runs, because without it send_report contacts
  // nobody, as WithoutConsentNothingIsSent checks.
  UploadTest() { set_consent(usage.file(), kToday, true, "0123456789abcdef0123456789abcdef"); }

  void record(const std::string& name, Json props = Json::object()) { record_event(usage.file(), kToday, name, props); }

  // A report as the interface builds it, carrying the queue as it is now.
  std::string body_of_queue() {
    return Json{{"v", 1}, {"install", "0123456789abcdef0123456789abcdef"}, {"events", usage.call("usage_batch")}}.dump();
  }
  // An empty result means that send_report did not throw, not that a report went out: without
  // consent it returns normally too.
  std::string send(const std::string& body, std::uint64_t count) {
    try {
      send_report(usage.file(), service.address(), body, count);
    } catch (const framework::CommandError& e) {
      return e.what();
    }
    return "";
  }
  std::string log_text() { return quillmar::testing::read_file(usage.app.paths().log_dir / "quillmar.log"); }
};

TEST_F(UploadTest, AnAcceptedReportDropsOnlyWhatItCarried) {
  for (const char* name : {"a", "b", "c"}) record(name);
  const std::string body = body_of_queue();
  // By the time the answer arrives the stored queue is a to e. The body carried three entries, so
  // those go, while d and e, recorded after the snapshot, have to stay.
  service.before_answer = [&] {
    record("d");
    record("e");
  };
  // last_sent counts whole seconds, so reading the clock before and after the send gives bounds
  // that hold even when a second ticks over in between.
  const auto before = static_cast<std::uint64_t>(std::time(nullptr));
  EXPECT_EQ(send(body, 3), "");
  const Stored stored = usage.stored();
  ASSERT_EQ(stored.queue.size(), 2u);
  EXPECT_EQ(stored.queue[0].name, "d");
  EXPECT_EQ(stored.queue[1].name, "e");
  ASSERT_TRUE(stored.last_sent);
  EXPECT_GE(*stored.last_sent, before);
  EXPECT_LE(*stored.last_sent, static_cast<std::uint64_t>(std::time(nullptr)));

  const auto requests = service.received();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_TRUE(requests[0].head.starts_with("POST /usage HTTP/1.1\r\n")) << requests[0].head;
  // The line breaks on both sides make this match the whole header line, so a charset added after
  // text/plain would fail it.
  EXPECT_NE(requests[0].head.find("\r\nContent-Type: text/plain\r\n"), std::string::npos) << requests[0].head;
  EXPECT_EQ(requests[0].body, body);
}

TEST_F(UploadTest, CountsMergedIntoASentEntryMeanwhileStay) {
  struct Case {
    const char* what;
    std::function<void(UploadTest&)> meanwhile;
    std::vector<std::pair<std::string, std::uint32_t>> left;
  } cases[] = {
      {"a repeat of a sent event", [](UploadTest& t) { t.record("a"); t.record("a"); }, {{"a", 2}}},
      // Dropping the report's first entries instead would leave only d and e:
      // the "a" counted into a sent entry while the report travelled was lost.
      {"a repeat of a sent event and new ones",
       [](UploadTest& t) {
         t.record("a");
         t.record("d");
         t.record("e");
       },
       {{"a", 1}, {"d", 1}, {"e", 1}}},
      {"a repeat and a new event", [](UploadTest& t) { t.record("b"); t.record("z"); }, {{"b", 1}, {"z", 1}}},
      {"nothing", [](UploadTest&) {}, {}},
  };
  for (const auto& c : cases) {
    // Each case starts over. The whole file is overwritten, so consent has to be stored again
    // before anything is recorded.
    usage.write("");
    set_consent(usage.file(), kToday, true, "id");
    record("a");
    record("a");
    record("b");
    const std::string body = body_of_queue();  // a×2, b×1
    service.before_answer = [&] { c.meanwhile(*this); };
    // The count is 2 although three events were recorded, because repeats of a name share one
    // entry. In the second case a has grown to 3 and d and e have joined by the time the answer
    // comes; taking off the sent a×2 and b×1 leaves a×1, d×1 and e×1.
    EXPECT_EQ(send(body, 2), "") << c.what;
    std::vector<std::pair<std::string, std::uint32_t>> left;
    for (const auto& event : usage.stored().queue) left.emplace_back(event.name, event.n);
    EXPECT_EQ(left, c.left) << c.what;
  }
}

TEST_F(UploadTest, OnlyA204Counts) {
  // The log goes to this test's own folder, which is where log_text() looks for it.
  framework::log::start(usage.app.paths().log_dir);
  struct Case {
    int status;
    const char* reason;
    const char* error;
  } cases[] = {
      {200, "OK", "127.0.0.1 answered 200 OK"},
      {500, "Internal Server Error", "127.0.0.1 answered 500 Internal Server Error"},
      {404, "Nope", "127.0.0.1 answered 404 Not Found"},  // the standard phrase, not the service's
  };
  // This one event has to survive every refusal, so each round sends the same queue again.
  record("a");
  for (const auto& c : cases) {
    service.status = c.status;
    service.reason = c.reason;
    EXPECT_EQ(send(body_of_queue(), 1), c.error);
    EXPECT_EQ(usage.stored().queue.size(), 1u) << c.status;
    EXPECT_FALSE(usage.stored().last_sent) << c.status;
    EXPECT_NE(log_text().find(std::string("[WARN] usage: ") + c.error), std::string::npos) << log_text();
  }
  framework::log::start(usage.home.root() / "elsewhere");
}

TEST_F(UploadTest, AStallFailsAfter15Seconds) {
  framework::log::start(usage.app.paths().log_dir);
  record("a");
  // The pause is longer than the 19 seconds allowed below, so a call that waited for the answer
  // would fail the check. The bound leaves four seconds of slack above the 15-second limit.
  service.pause = std::chrono::seconds(20);
  const auto started = std::chrono::steady_clock::now();
  const std::string error = send(body_of_queue(), 1);
  const auto took = std::chrono::steady_clock::now() - started;
  EXPECT_NE(error.find("timed out"), std::string::npos) << error;
  EXPECT_LT(took, std::chrono::seconds(19));
  EXPECT_NE(log_text().find("[quillmar::usage][WARN] usage: not sent: " + error), std::string::npos) << log_text();
  EXPECT_EQ(usage.stored().queue.size(), 1u);
  EXPECT_FALSE(usage.stored().last_sent);
  framework::log::start(usage.home.root() / "elsewhere");
}

TEST_F(UploadTest, WithoutConsentNothingIsSent) {
  record("a");
  const std::string body = body_of_queue();
  // The body was built while consent still stood, so this shows that the consent stored at sending
  // time decides. The call returns without an error and the service sees no request.
  usage.call("usage_set_consent", {{"on", false}});
  EXPECT_EQ(send(body, 1), "");
  EXPECT_TRUE(service.received().empty());
  EXPECT_FALSE(usage.stored().last_sent);

  // "Don’t send" while the report travels: nothing is stored afterwards.
  usage.call("usage_set_consent", {{"on", true}, {"installId", "id"}});
  record("a");
  // Consent goes after the request has left but before its answer. Handling that answer must bring
  // back neither last_sent nor the install id.
  service.before_answer = [&] { usage.call("usage_set_consent", {{"on", false}}); };
  EXPECT_EQ(send(body_of_queue(), 1), "");
  EXPECT_FALSE(usage.stored().last_sent);
  EXPECT_FALSE(usage.stored().install_id);
}

TEST_F(UploadTest, PlainHttpOnlyReachesThisComputer) {
  record("a");
  for (const std::string address : {"http://example.com", "http://localhost:1", "ftp://127.0.0.1", "not an address"}) {
    try {
      send_report(usage.file(), address, "{}", 1);
      ADD_FAILURE() << address;
    } catch (const framework::CommandError& e) {
      EXPECT_NE(std::string(e.what()).find("usage service address"), std::string::npos) << e.what();
    }
  }
  EXPECT_EQ(usage.stored().queue.size(), 1u);
}

TEST_F(UploadTest, ABodyWithoutEventsDropsTheOldestQueued) {
  for (const char* name : {"a", "b", "c"}) record(name);
  // A body that does not parse names no entries to take off, so the count decides: 2 removes a and
  // b from the front and leaves c.
  EXPECT_EQ(send("not json", 2), "");
  ASSERT_EQ(usage.stored().queue.size(), 1u);
  EXPECT_EQ(usage.stored().queue[0].name, "c");
}

}  // namespace
}  // namespace quillmar::usage::testing
