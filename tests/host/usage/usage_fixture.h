#pragma once
// A temporary home with "usage.json" in its configuration folder, and the
// usage commands as the bridge runs them.
#include <filesystem>
#include <string>

#include "support/command_caller.h"
#include "usage/stored.h"

namespace quillmar::usage::testing {

class UsageHome : public quillmar::testing::CommandHome {
 public:
  UsageHome();

  std::filesystem::path file() const;
  Stored stored() const;
  std::string text() const;
  void write(const std::string& text) const;
};

}  // namespace quillmar::usage::testing
