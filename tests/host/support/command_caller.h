#pragma once
// A module's commands called as the bridge calls them: one table, arguments
// read through framework::Args, the window the request comes from.
#include <optional>
#include <string>
#include <string_view>

#include "framework/app.h"
#include "framework/command.h"
#include "support/temp_home.h"

namespace quillmar::testing {

class CommandCaller {
 public:
  // Requests come from `window` (none: a request no window made).
  explicit CommandCaller(framework::App& app, std::optional<std::string> window = std::nullopt);

  // The module's register_commands fills it.
  framework::CommandTable table;

  // The table's entry; fails the test's step with std::logic_error when the
  // name was never registered.
  const framework::Command& command(std::string_view name) const;
  // The command's answer; its CommandError passes through.
  framework::Json call(const std::string& name, framework::Json args = framework::Json::object()) const;
  framework::Json call_from(std::optional<std::string> window, const std::string& name,
                            framework::Json args = framework::Json::object()) const;
  // The text the command fails with; kNoFailure when it answers.
  std::string error_of(const std::string& name, framework::Json args = framework::Json::object()) const;

 private:
  framework::App& app_;
  std::optional<std::string> window_;
};

// A temporary home and the application over it, constructed before the
// caller that uses them.
struct HomeAndApp {
  TempHome home;
  framework::App app{home.paths()};
};

// A temporary home, its application and a caller of the commands over them.
struct CommandHome : HomeAndApp, CommandCaller {
  explicit CommandHome(std::optional<std::string> window = std::nullopt) : CommandCaller(app, std::move(window)) {}
};

}  // namespace quillmar::testing
