#pragma once
// A temporary home with "usage.json" in its configuration folder, and the
// usage commands as the bridge runs them.
#include <filesystem>
#include <string>

#include "framework/app.h"
#include "framework/command.h"
#include "support/temp_home.h"
#include "usage/stored.h"

namespace quillmar::usage::testing {

class UsageHome {
 public:
  UsageHome();

  std::filesystem::path file() const;
  Stored stored() const;
  std::string text() const;
  void write(const std::string& text) const;

  // Runs a command of the table; errors come back as framework::CommandError.
  framework::Json call(const std::string& name, framework::Json args = framework::Json::object());
  // The text of the error `name` answers with these arguments, empty when it succeeds.
  std::string error_of(const std::string& name, framework::Json args);

  quillmar::testing::TempHome home;
  framework::App app;
  framework::CommandTable table;
};

}  // namespace quillmar::usage::testing
