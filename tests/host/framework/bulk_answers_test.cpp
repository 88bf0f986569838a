// Large answers wait under one-shot names: served once, and gone after their
// time when nobody fetches them.
#include <glib.h>
#include <gtest/gtest.h>

#include <chrono>
#include <regex>
#include <set>
#include <thread>

#include "framework/bulk_answers.h"

namespace quillmar::framework {
namespace {

using namespace std::chrono_literals;

// Exercises a store that hands out a random-looking name for each body put in and gives the body
// back for that name at most once. An answer leaves the store either through take or when its
// lifetime ends, and the lifetime is enforced both by timers on the GLib main context and by take
// itself. The tests therefore choose whether to turn the main context, to tell the two ways apart.
TEST(BulkAnswers, NamesAreFresh128BitHexAndEachBodyIsTakenOnce) {
  BulkAnswers answers;
  std::set<std::string> names;
  for (int i = 0; i < 200; ++i) {
    const std::string name = answers.put("{\"id\":" + std::to_string(i) + "}");
    EXPECT_TRUE(std::regex_match(name, std::regex("[0-9a-f]{32}"))) << name;
    names.insert(name);
  }
  EXPECT_EQ(names.size(), 200u);
  const std::string name = answers.put("body");
  EXPECT_EQ(answers.take(name), "body");
  EXPECT_EQ(answers.take(name), std::nullopt);
  EXPECT_EQ(answers.take("00000000000000000000000000000000"), std::nullopt);
  EXPECT_EQ(answers.take(""), std::nullopt);
}

TEST(BulkAnswers, AnUnfetchedAnswerIsDroppedWhenItsTimeRunsOut) {
  BulkAnswers answers(40ms);
  const std::string late = answers.put(std::string(1 << 20, 'x'));
  const std::string dropped = answers.put("never fetched");
  EXPECT_EQ(answers.waiting(), 2u);
  // The drop timers run on the main context without anyone asking for the answers.
  const auto until = std::chrono::steady_clock::now() + 2s;
  // Each turn is non-blocking and the sleep keeps the loop from spinning. If a timer failed to
  // fire, the two-second bound ends the loop and the next expectation reports it.
  while (answers.waiting() > 0 && std::chrono::steady_clock::now() < until) {
    g_main_context_iteration(nullptr, FALSE);
    std::this_thread::sleep_for(5ms);
  }
  EXPECT_EQ(answers.waiting(), 0u);
  EXPECT_EQ(answers.take(late), std::nullopt);
  EXPECT_EQ(answers.take(dropped), std::nullopt);
}

TEST(BulkAnswers, AnExpiredAnswerIsNotServedEvenBeforeItsTimerRuns) {
  BulkAnswers answers(10ms);
  const std::string name = answers.put("stale");
  // The main context gets no turn here, so no timer can have removed the entry; take has to
  // compare the time itself, 30 ms against a 10 ms lifetime.
  std::this_thread::sleep_for(30ms);
  EXPECT_EQ(answers.take(name), std::nullopt);
}

TEST(BulkAnswers, TimersOutlivingTheStoreDoNothing) {
  {
    BulkAnswers answers(5ms);
    answers.put("gone with the store");
  }
  // The 5 ms timer falls due after the store is destroyed, and the loop then dispatches whatever
  // is ready. A callback still reaching into the store would touch freed memory here.
  std::this_thread::sleep_for(20ms);
  while (g_main_context_iteration(nullptr, FALSE)) {
  }
  SUCCEED();
}

}  // namespace
}  // namespace quillmar::framework
