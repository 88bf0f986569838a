// What a relaunched program is given: the arguments as they were, the
// browser shell's port in place of any other, its token through the
// environment and only a well-formed one taken.
#include <gtest/gtest.h>

#include <cstdlib>

#include "framework/relaunch.h"

namespace quillmar::framework {
namespace {

using Arguments = std::vector<std::string>;

struct ArgumentCase {
  unsigned kept_port;
  Arguments own;
  Arguments expected;
};

TEST(Relaunch, KeepsTheArgumentsAndSetsTheServingPort) {
  const ArgumentCase cases[] = {
      {0, {}, {}},
      {0, {"--automation"}, {"--automation"}},
      {0, {"--serve", "--port", "0"}, {"--serve", "--port", "0"}},
      {41234, {"--serve"}, {"--serve", "--port", "41234"}},
      {41234, {"--serve", "--port", "0"}, {"--serve", "--port", "41234"}},
      {41234, {"--port", "41234", "--serve"}, {"--serve", "--port", "41234"}},
      // A dangling "--port" would take the kept one as its value.
      {41234, {"--serve", "--port"}, {"--serve", "--port", "41234"}},
  };
  for (const auto& c : cases) {
    keep_address_on_relaunch(c.kept_port, "");
    EXPECT_EQ(relaunch_arguments(c.own), c.expected) << ::testing::PrintToString(c.own) << " port " << c.kept_port;
  }
  keep_address_on_relaunch(0, "");
}

TEST(Relaunch, OwnArgumentsLeaveOutTheProgramsName) {
  const auto own = own_arguments();
  for (const auto& argument : own) EXPECT_EQ(argument.find("framework_tests"), std::string::npos);
}

TEST(Relaunch, TheTokenTravelsThroughTheEnvironmentAndIsTakenOnce) {
  const std::string token(48, 'a');
  keep_address_on_relaunch(41234, token);
  pass_token_on_relaunch();
  EXPECT_EQ(take_relaunch_token(), token);
  EXPECT_EQ(std::getenv(kRelaunchTokenVariable), nullptr);
  EXPECT_EQ(take_relaunch_token(), std::nullopt);

  // Only 48 lowercase hex digits count; anything else is dropped all the same.
  for (const char* bad : {"", "abc", "AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA",
                          "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa", "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa;"}) {
    ::setenv(kRelaunchTokenVariable, bad, 1);
    EXPECT_EQ(take_relaunch_token(), std::nullopt) << bad;
    EXPECT_EQ(std::getenv(kRelaunchTokenVariable), nullptr);
  }
  keep_address_on_relaunch(0, "");
  pass_token_on_relaunch();
  EXPECT_EQ(std::getenv(kRelaunchTokenVariable), nullptr);
}

}  // namespace
}  // namespace quillmar::framework
