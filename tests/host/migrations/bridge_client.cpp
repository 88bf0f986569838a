/*
 * Registers the database commands in the client's own table, then reaches each of them by name
 * through `call`, with its arguments as JSON. Select and execute always name the fixed catalogue,
 * so a test loads it first; only load takes another connection string.
 */
#include "bridge_client.h"

#include "framework/database/bridge.h"
#include "migrations/migrations.h"

namespace quillmar::testing {

using framework::Json;

std::vector<framework::database::Migration> migrations_up_to(std::int64_t version) {
  auto all = migrations::all();
  // The bound itself is kept: 3 leaves versions up to and including 3.
  std::erase_if(all, [version](const auto& migration) { return migration.version > version; });
  return all;
}

BridgeClient::BridgeClient(framework::App& app, std::vector<framework::database::Migration> migrations,
                           const framework::database::RequestLimits& limits)
    : CommandCaller(app, "main") {
  framework::database::register_commands(table, kCatalogue, std::move(migrations), limits);
}

Json BridgeClient::load(const std::string& db) { return call("plugin:sql|load", {{"db", db}}); }

Json BridgeClient::select(const std::string& sql, Json values) {
  return call("plugin:sql|select", {{"db", kCatalogue}, {"query", sql}, {"values", std::move(values)}});
}

Json BridgeClient::execute(const std::string& sql, Json values) {
  return call("plugin:sql|execute", {{"db", kCatalogue}, {"query", sql}, {"values", std::move(values)}});
}

void BridgeClient::close() { call("plugin:sql|close", Json::object()); }

}  // namespace quillmar::testing
