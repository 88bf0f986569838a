#pragma once
// The database bridge's commands called as a window would call them, over a
// temporary home, with a chosen list of migrations.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "framework/database/migration.h"
#include "framework/database/page_request.h"
#include "framework/json.h"
#include "support/command_caller.h"

namespace quillmar::testing {

inline constexpr const char* kCatalogue = "sqlite:pemdro-tracks.db";

// The catalogue's migrations 1 to `version`.
std::vector<framework::database::Migration> migrations_up_to(std::int64_t version);

// Requests come from the main window.
class BridgeClient : public CommandCaller {
 public:
  BridgeClient(framework::App& app, std::vector<framework::database::Migration> migrations,
               const framework::database::RequestLimits& limits = framework::database::kPageRequestLimits);

  framework::Json load(const std::string& db = kCatalogue);
  framework::Json select(const std::string& sql, framework::Json values = framework::Json::array());
  framework::Json execute(const std::string& sql, framework::Json values = framework::Json::array());
  void close();
};

// A temporary home with the application handle over it.
struct BridgeHome : HomeAndApp {
  std::filesystem::path catalogue() const { return app.paths().config_dir / "pemdro-tracks.db"; }
};

}  // namespace quillmar::testing
