// The command bridge's rules: argument reading, error texts, permissions and
// exactly one answer per request.
#include <glib.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

#include "framework/pools.h"
#include "framework/runtime.h"
#include "framework/version.h"
#include "support/recording_page.h"
#include "support/temp_home.h"

namespace quillmar::framework {
namespace {

using testing::RecordingPage;

// The permissions grant plugin:sql|load but not plugin:sql|close, so a refusal can be shown for
// one command of a plugin that is otherwise in use. The version is what plugin:app|version must
// answer.
Context test_context() {
  Context context;
  context.name = "Quillmar";
  context.version = "9.8.7";
  context.identifier = "app.quillmar.desktop";
  context.permissions = {"plugin:app|version", "plugin:app|framework_version", "plugin:opener|open_url", "plugin:sql|load"};
  context.open_url_scopes = {"https://", "mailto:"};
  return context;
}

// A runtime with the framework's commands and a few small ones that hand their arguments back, so
// the answer shows how they were read. Whatever the page is sent collects in page_->messages. The
// tests turn the main loop themselves, so asynchronous answers need call or pump_until to arrive.
class BridgeTest : public ::testing::Test {
 protected:
  BridgeTest() : context_(test_context()), runtime_(context_, home_.paths()) {
    register_framework_commands(runtime_);
    auto& table = runtime_.commands();
    table.add("ui_log", Runs::Main, [](Args& args) {
      return Json{{"level", args.text("level")}, {"message", args.text("message")}};
    });
    table.add("backup_now", Runs::Main, [](Args& args) {
      // A missing reason and a null one both come back as null.
      auto reason = args.optional_text("reason");
      return reason ? Json(*reason) : Json(nullptr);
    });
    table.add("usage_send", Runs::Main, [](Args& args) {
      // The value is dropped, but reading it first matters: with both arguments bad, the error
      // names the one read first.
      args.text("body");
      return Json(args.count("count"));
    });
    table.add("read_audio", Runs::Async, [](Args& args) { return Json(args.texts("paths")); });
    table.add("fill_return", Runs::Main, [](Args& args) { return Json(args.window()); });
    page_ = std::make_shared<RecordingPage>("main");
    runtime_.attach(page_);
  }

  // The one answer to a request, running the main loop for asynchronous ones.
  Json call(const std::string& command, Json args) {
    // Compares with the count from before, so messages left by earlier calls do no harm. An answer
    // given at once skips the loop; otherwise it turns up to 2000 times with a pause of 1 ms,
    // about two seconds. The check for one more message also catches a second answer that came
    // along with the first.
    const auto before = page_->messages.size();
    runtime_.handle(page_, Json{{"id", 7}, {"cmd", command}, {"args", std::move(args)}});
    for (int turns = 0; page_->messages.size() == before && turns < 2000; ++turns) {
      g_main_context_iteration(nullptr, FALSE);
      g_usleep(1000);
    }
    EXPECT_EQ(page_->messages.size(), before + 1) << "exactly one answer";
    return page_->messages.back();
  }

  // Turns the main loop until `done` holds or ten seconds pass.
  template <class Done>
  bool pump_until(Done done) {
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done() && std::chrono::steady_clock::now() < give_up) {
      // Does not block when nothing is pending, so the pause below keeps the wait from spinning
      // and the deadline gets looked at.
      g_main_context_iteration(nullptr, FALSE);
      g_usleep(500);
    }
    // Asked once more, so a condition met in the last turn still counts.
    return done();
  }

  // Sets `flag` once the main loop turns: work on another thread sees the loop running.
  static void set_at_next_turn(std::atomic<bool>* flag) {
    // The flag is passed as a bare pointer, so the caller must keep it alive until the loop has
    // turned. G_SOURCE_REMOVE makes the callback run once.
    g_idle_add(
        [](gpointer data) -> gboolean {
          static_cast<std::atomic<bool>*>(data)->store(true);
          return G_SOURCE_REMOVE;
        },
        flag);
  }

  // The answers (not events) the page has been sent, as their ids.
  std::vector<Json> answered_ids() const {
    std::vector<Json> ids;
    for (const auto& message : page_->messages) {
      // An event has neither key. The ids come in the order the answers were sent.
      if (message.contains("ok") || message.contains("err")) ids.push_back(message["id"]);
    }
    return ids;
  }

  // The order of these members matters: runtime_ is built from context_ and the paths of home_, so
  // both must come before it and are destroyed after it.
  testing::TempHome home_;
  Context context_;
  Runtime runtime_;
  std::shared_ptr<RecordingPage> page_;
};

// Arguments and answer are JSON text and are compared after parsing, so the order of keys makes no
// difference.
struct Case {
  const char* name;
  const char* command;
  const char* args;
  const char* answer;  // the whole answer as JSON
};

TEST_F(BridgeTest, AnswersEachCaseWithTheBridgesText) {
  // The near pairs show where one error ends and the next begins. For a count, -1 is an integer of
  // the wrong range, while 1.5 is of the wrong type. {"count":2} is blamed on `body`, which the
  // command reads first. A framework command without permission is "not allowed", while a name
  // nobody registered is "not found", and names must match in case.
  const Case cases[] = {
      {"missing key", "ui_log", R"({"message":"m"})",
       R"({"id":7,"err":"invalid args `level` for command `ui_log`: command ui_log missing required key level"})"},
      {"wrong type", "ui_log", R"({"level":5,"message":"m"})",
       R"({"id":7,"err":"invalid args `level` for command `ui_log`: invalid type: integer `5`, expected a string"})"},
      {"extra key ignored", "ui_log", R"({"level":"warn","message":"m","extra":1})",
       R"({"id":7,"ok":{"level":"warn","message":"m"}})"},
      {"optional null", "backup_now", R"({"reason":null})", R"({"id":7,"ok":null})"},
      {"optional missing", "backup_now", R"({})", R"({"id":7,"ok":null})"},
      {"optional given", "backup_now", R"({"reason":"import"})", R"({"id":7,"ok":"import"})"},
      {"negative count", "usage_send", R"({"body":"b","count":-1})",
       R"({"id":7,"err":"invalid args `count` for command `usage_send`: invalid value: integer `-1`, expected u64"})"},
      {"fractional count", "usage_send", R"({"body":"b","count":1.5})",
       R"({"id":7,"err":"invalid args `count` for command `usage_send`: invalid type: floating point `1.5`, expected u64"})"},
      {"count read after body", "usage_send", R"({"count":2})",
       R"({"id":7,"err":"invalid args `body` for command `usage_send`: command usage_send missing required key body"})"},
      {"list item of another type", "read_audio", R"({"paths":["a",3]})",
       R"({"id":7,"err":"invalid args `paths` for command `read_audio`: invalid type: integer `3`, expected a string"})"},
      {"asynchronous answer", "read_audio", R"({"paths":["a","b"]})", R"({"id":7,"ok":["a","b"]})"},
      {"injected window", "fill_return", R"({})", R"({"id":7,"ok":"main"})"},
      {"case differs", "UI_LOG", R"({})", R"({"id":7,"err":"Command UI_LOG not found"})"},
      {"unknown", "no_such_command", R"({})", R"({"id":7,"err":"Command no_such_command not found"})"},
      {"framework command outside the set", "plugin:window|set_title", R"({"title":"x"})",
       R"({"id":7,"err":"Command plugin:window|set_title not allowed by ACL"})"},
      {"database close refused", "plugin:sql|close", R"({})",
       R"({"id":7,"err":"Command plugin:sql|close not allowed by ACL"})"},
      {"granted framework command", "plugin:app|version", R"({})", R"({"id":7,"ok":"9.8.7"})"},
      {"open_url outside its scope", "plugin:opener|open_url", R"({"url":"http://example.com"})",
       R"({"id":7,"err":"Not allowed to open url http://example.com"})"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(call(c.command, Json::parse(c.args)), Json::parse(c.answer)) << c.name;
  }
  // Kept out of the table because the answer comes from a constant, not from fixed JSON text.
  EXPECT_EQ(call("plugin:app|framework_version", Json::object()), (Json{{"id", 7}, {"ok", kFrameworkVersion}}));
}

TEST_F(BridgeTest, AFailingBodyAnswersItsTextAndTheBridgeGoesOn) {
  // The return type is spelled out because a body that only throws would be taken to return
  // nothing. The error's text reaches the page as it is, without the "invalid args" wording that
  // failed argument reading gets.
  runtime_.commands().add("fails", Runs::Main, [](Args&) -> Json { throw CommandError("Disk full"); });
  EXPECT_EQ(call("fails", Json::object()), Json::parse(R"({"id":7,"err":"Disk full"})"));
  EXPECT_EQ(call("backup_now", Json::object()), Json::parse(R"({"id":7,"ok":null})"));
}

// Nested text as a request's part: `depth` arrays around a zero.
std::string nested(std::size_t depth) { return std::string(depth, '[') + "0" + std::string(depth, ']'); }

TEST_F(BridgeTest, FramesNestedPastTheLimitAreRefusedAndTheBridgeGoesOn) {
  // Hands the value back unread, so an accepted frame shows that its full depth survived both
  // ways.
  runtime_.commands().add("echo", Runs::Main, [](Args& args) { return args.raw("value"); });
  const std::string depth_error = R"({"id":7,"err":"request nested deeper than 128 levels"})";
  struct FrameCase {
    const char* name;
    std::string frame;
    std::string answer;  // empty: no answer at all
  };
  // With the two outer levels, 126 arrays make 128 and pass, while 127 make 129 and are refused.
  // The very deep frames are there for any step that recurses once per level, which could use up
  // the stack. Frames that are no JSON object get no answer.
  const FrameCase cases[] = {
      // The frame object is one level, "args" a second.
      {"args exactly at the limit", R"({"id":7,"cmd":"echo","args":{"value":)" + nested(126) + "}}",
       R"({"id":7,"ok":)" + nested(126) + "}"},
      {"args one past the limit", R"({"id":7,"cmd":"echo","args":{"value":)" + nested(127) + "}}", depth_error},
      {"args a million deep", R"({"id":7,"cmd":"echo","args":{"value":)" + nested(1'000'000) + "}}", depth_error},
      // The page still learns why, though no id of its can be echoed.
      {"an id nested past the limit", R"({"id":)" + nested(100'000) + R"(,"cmd":"echo","args":{}})",
       R"({"id":null,"err":"request nested deeper than 128 levels"})"},
      {"an event payload nested past the limit",
       R"({"id":7,"cmd":"plugin:event|emit","args":{"event":"e","payload":)" + nested(100'000) + "}}", depth_error},
      {"not JSON", R"({"id":7,"cmd":)", ""},
      {"not an object", "[7]", ""},
  };
  for (const auto& c : cases) {
    page_->messages.clear();
    // Takes the raw text, unlike the handle that call uses, because the limit has to act before
    // there is a parsed request.
    runtime_.receive(page_, c.frame);
    if (c.answer.empty()) {
      EXPECT_TRUE(page_->messages.empty()) << c.name;
    } else {
      ASSERT_EQ(page_->messages.size(), 1u) << c.name;
      EXPECT_EQ(page_->messages[0], Json::parse(c.answer)) << c.name;
    }
    // An ordinary request after each frame shows that a refused one leaves nothing behind that
    // would disturb the next.
    EXPECT_EQ(call("backup_now", Json::object()), Json::parse(R"({"id":7,"ok":null})")) << c.name;
  }
}

// The same limit as for requests, but here the outermost array is the first level, so 128 pass and
// 129 do not. Text cut short gives the same discarded value, so one check covers both.
TEST(BoundedJsonTest, FilesNestedPastTheLimitReadAsNotJson) {
  EXPECT_EQ(parse_bounded_or_discarded(nested(128)), Json::parse(nested(128)));
  EXPECT_TRUE(parse_bounded_or_discarded(nested(129)).is_discarded());
  EXPECT_TRUE(parse_bounded_or_discarded(R"({"folder": )" + nested(200'000) + "}").is_discarded());
  EXPECT_TRUE(parse_bounded_or_discarded("{").is_discarded());
}

// Every thread of the file pool stuck (named pipes, a dead disk): database
// work and other commands still answer.
TEST_F(BridgeTest, StuckFileWorkHoldsNoOtherWork) {
  // Shared with the command's body, which runs on pool threads and keeps its own hold on the flag.
  auto release = std::make_shared<std::atomic<bool>>(false);
  runtime_.commands().add("stuck", Runs::Files, [release](Args&) {
    while (!*release) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    return Json("freed");
  });
  runtime_.commands().add("query", Runs::Database, [](Args&) { return Json("rows"); });
  // Two more than the pool has threads, so each thread is taken and two requests wait in its
  // queue.
  const unsigned stuck = file_pool_threads() + 2;
  for (unsigned i = 0; i < stuck; ++i) runtime_.handle(page_, Json{{"id", 100 + i}, {"cmd", "stuck"}});
  runtime_.handle(page_, Json{{"id", 1}, {"cmd", "query"}});
  runtime_.handle(page_, Json{{"id", 2}, {"cmd", "read_audio"}, {"args", {{"paths", {"a"}}}}});
  // The two answers must come from the query and the audio command, since no stuck body can end
  // before the flag is set below.
  EXPECT_TRUE(pump_until([&] { return answered_ids().size() == 2; }));
  auto answered = answered_ids();
  std::sort(answered.begin(), answered.end());  // the two pools answer in either order
  EXPECT_EQ(answered, (std::vector<Json>{1, 2}));
  *release = true;
  // Waiting for every freed request also means that no stuck body is still to answer when the
  // fixture is torn down.
  EXPECT_TRUE(pump_until([&] { return answered_ids().size() == 2 + stuck; }));
}

// A long command with progress: its events reach the page and the main loop
// turns while it runs, but the requests sent meanwhile start only after it
// answers, in the order they came.
TEST_F(BridgeTest, ALongCommandHoldsOtherRequestsButNotItsEvents) {
  auto loop_turned = std::make_shared<std::atomic<bool>>(false);
  // Sends one event, waits until the main loop has turned, then sends the second. Its answer says
  // whether the loop turned: if the command blocked it, the wait would end after ten seconds with
  // false instead of hanging the test.
  runtime_.commands().add("long", Runs::MainWithProgress, [loop_turned](Args& args) {
    args.app().emit("progress", 1);
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!*loop_turned && std::chrono::steady_clock::now() < give_up) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    args.app().emit("progress", 2);
    return Json(loop_turned->load());
  });
  std::vector<std::string> ran;
  runtime_.commands().add("note", Runs::Main, [&ran](Args& args) {
    ran.push_back(args.text("n"));
    return Json(nullptr);
  });
  // Added before the command starts, because its first event may come at once.
  runtime_.add_listener(page_.get(), "progress", std::nullopt);
  runtime_.handle(page_, Json{{"id", 1}, {"cmd", "long"}});
  runtime_.handle(page_, Json{{"id", 2}, {"cmd", "note"}, {"args", {{"n", "first"}}}});
  runtime_.handle(page_, Json{{"id", 3}, {"cmd", "note"}, {"args", {{"n", "second"}}}});
  // The command cannot have ended here, as the flag it waits for is set only below. With `ran`
  // still empty, both notes are shown to be waiting.
  EXPECT_TRUE(pump_until([&] { return !page_->messages.empty(); })) << "the first event arrives while it runs";
  EXPECT_TRUE(ran.empty());
  set_at_next_turn(loop_turned.get());
  EXPECT_TRUE(pump_until([&] { return answered_ids().size() == 3; }));
  std::vector<Json> order;
  // Puts events and answers into one list, an event as its payload and an answer as its id, so
  // their order can be compared in one step.
  for (const auto& message : page_->messages) order.push_back(message.contains("event") ? message["payload"] : message["id"]);
  // Events carry payloads 1 and 2; answers their ids 1, 2 and 3.
  EXPECT_EQ(order, (std::vector<Json>{1, 2, 1, 2, 3}));
  // The third message is the long command's answer, after both of its events, and its true says
  // that the loop turned meanwhile.
  EXPECT_EQ(page_->messages[2], Json::parse(R"({"id":1,"ok":true})"));
  EXPECT_EQ(ran, (std::vector<std::string>{"first", "second"}));
}

// The start's hold (the launch backup): the loop turns while the work runs;
// the commands it names run only after it has ended, in the order they came
// (also when a long command holds every request by then), the others meanwhile.
TEST_F(BridgeTest, WorkHeldBeforeRequestsEndsBeforeTheCommandsItNamesRun) {
  auto release = std::make_shared<std::atomic<bool>>(false);
  auto work_done = std::make_shared<std::atomic<bool>>(false);
  std::vector<std::string> ran;
  // Records the command, its argument and whether the held work had ended when it ran, so one
  // string shows both order and time.
  const auto note = [&ran, work_done](Args& args) {
    ran.push_back(args.command() + " " + args.text("n") + (*work_done ? " after" : " before"));
    return Json(nullptr);
  };
  runtime_.commands().add("note", Runs::Main, note);
  runtime_.commands().add("fact", Runs::Main, note);
  // Stays busy until the held work is done, so the hold ends while this command is itself keeping
  // requests back.
  runtime_.commands().add("long", Runs::MainWithProgress, [work_done](Args&) {
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!*work_done && std::chrono::steady_clock::now() < give_up) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return Json(nullptr);
  });
  // Takes the work and a test that tells which commands wait for it. Here everything but "fact"
  // and "long" waits, names that nobody registered included.
  runtime_.hold_requests_while(
      [release, work_done] {
        const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!*release && std::chrono::steady_clock::now() < give_up) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        *work_done = true;
      },
      [](std::string_view command) { return command != "fact" && command != "long"; });
  runtime_.handle(page_, Json{{"id", 1}, {"cmd", "note"}, {"args", {{"n", "first"}}}});
  runtime_.handle(page_, Json{{"id", 2}, {"cmd", "fact"}, {"args", {{"n", "free"}}}});
  runtime_.handle(page_, Json{{"id", 3}, {"cmd", "note"}, {"args", {{"n", "second"}}}});
  // Held like the others: its "not found" comes last, in its turn, not at once.
  runtime_.handle(page_, Json{{"id", 4}, {"cmd", "nothing such"}});
  // Only "fact" may answer now. Requests 1, 3 and 4 wait for the work, which cannot end before the
  // flag is set.
  EXPECT_TRUE(pump_until([&] { return answered_ids().size() == 1; }));
  EXPECT_EQ(ran, (std::vector<std::string>{"fact free before"}));
  runtime_.handle(page_, Json{{"id", 5}, {"cmd", "long"}});
  // The hold does not name "fact", but the long command is running by now, so this one waits for
  // that instead.
  runtime_.handle(page_, Json{{"id", 6}, {"cmd", "fact"}, {"args", {{"n", "late"}}}});
  // Goes through the main loop, so the work can end only if the loop still turns while the long
  // command runs.
  set_at_next_turn(release.get());
  EXPECT_TRUE(pump_until([&] { return answered_ids().size() == 6; }));
  EXPECT_EQ(ran, (std::vector<std::string>{"fact free before", "fact late after", "note first after",
                                           "note second after"}));
  // Request 2 ran during the work. Once the work ends, 5 can finish, then 6, which waited behind
  // it, and after that the held 1, 3 and 4 in the order they came.
  EXPECT_EQ(answered_ids(), (std::vector<Json>{2, 5, 6, 1, 3, 4}));
  EXPECT_EQ(page_->messages.back(), Json::parse(R"({"id":4,"err":"Command nothing such not found"})"));
}

// A hold narrowed part way (the launch copy, once the catalogue is read):
// what it no longer names starts then, in the order it came; the rest waits
// for the end.
TEST_F(BridgeTest, ANarrowedHoldFreesWhatItNoLongerNames) {
  auto narrowed = std::make_shared<std::atomic<bool>>(false);
  auto release = std::make_shared<std::atomic<bool>>(false);
  auto work_done = std::make_shared<std::atomic<bool>>(false);
  std::vector<std::string> ran;
  const auto note = [&ran, work_done](Args& args) {
    ran.push_back(args.command() + " " + args.text("n") + (*work_done ? " after" : " during"));
    return Json(nullptr);
  };
  runtime_.commands().add("read", Runs::Main, note);
  runtime_.commands().add("copies", Runs::Main, note);
  // Gives up after ten seconds, so a flag that is never set leads to a failed check and not to a
  // test that hangs.
  const auto wait_for = [](const std::atomic<bool>& flag) {
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!flag && std::chrono::steady_clock::now() < give_up) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  };
  runtime_.hold_requests_while(
      [this, narrowed, release, work_done, wait_for] {
        wait_for(*narrowed);
        // Called from within the work, on a thread other than the one that turns the main loop,
        // while the hold is still on.
        runtime_.narrow_hold([](std::string_view command) { return command == "copies"; });
        wait_for(*release);
        *work_done = true;
      },
      [](std::string_view) { return true; });
  runtime_.handle(page_, Json{{"id", 1}, {"cmd", "copies"}, {"args", {{"n", "1"}}}});
  runtime_.handle(page_, Json{{"id", 2}, {"cmd", "read"}, {"args", {{"n", "2"}}}});
  runtime_.handle(page_, Json{{"id", 3}, {"cmd", "read"}, {"args", {{"n", "3"}}}});
  // Gives a request that wrongly got through the chance to answer. There is nothing to wait for,
  // so a fixed number of turns has to do.
  for (int turn = 0; turn < 50; ++turn) g_main_context_iteration(nullptr, FALSE);
  EXPECT_TRUE(answered_ids().empty()) << "everything waits until the hold narrows";
  set_at_next_turn(narrowed.get());
  // Requests 2 and 3 are freed though 1 came before them, since "copies" is still named by the
  // hold.
  EXPECT_TRUE(pump_until([&] { return answered_ids().size() == 2; }));
  // Sent after the narrowing: the read runs during the work, while the copy lines up behind
  // request 1.
  runtime_.handle(page_, Json{{"id", 4}, {"cmd", "read"}, {"args", {{"n", "4"}}}});
  runtime_.handle(page_, Json{{"id", 5}, {"cmd", "copies"}, {"args", {{"n", "5"}}}});
  EXPECT_TRUE(pump_until([&] { return answered_ids().size() == 3; }));
  set_at_next_turn(release.get());
  EXPECT_TRUE(pump_until([&] { return answered_ids().size() == 5; }));
  // The three reads ran during the work, including the one sent late. Both copies ran after it, 1
  // before 5, as they were sent.
  EXPECT_EQ(ran, (std::vector<std::string>{"read 2 during", "read 3 during", "read 4 during", "copies 1 after",
                                           "copies 5 after"}));
}

TEST(ArgsTest, WindowIsRequiredOnlyWhenACommandTakesIt) {
  testing::TempHome home;
  App app(home.paths());
  // No window is given. Making the arguments must still succeed, since most commands do not ask
  // for one; only window() refuses.
  Args args("fill_return", Json::object(), app);
  try {
    args.window();
    FAIL() << "expected a refusal";
  } catch (const CommandError& e) {
    EXPECT_STREQ(e.what(), "current webview is not a WebviewWindow");
  }
}

TEST(ArgsTest, ObjectArgumentsKeepTheirKeysSorted) {
  testing::TempHome home;
  App app(home.paths());
  Args args("usage_record", Json::parse(R"({"props":{"b":1,"a":{"d":2,"c":3}}})"), app);
  // Both levels are given out of order, b before a and d before c, and both come out sorted. The
  // text therefore does not depend on the order in which the page wrote the keys.
  EXPECT_EQ(args.object("props").dump(), R"({"a":{"c":3,"d":2},"b":1})");
}

}  // namespace
}  // namespace quillmar::framework
