#pragma once
// Keeps the bridge off a database file while a restore replaces it. A write
// that reached the old file after the swap would be acknowledged and then
// lost, and a connection left open on the old file would, when it closes,
// fold its journal away under the name the restored file's journal now has.
#include <filesystem>
#include <functional>
#include <memory>
#include <utility>

namespace quillmar::framework::database {

// Held for the length of one bridge request on `database`; the restore waits
// for every one of them to end.
class GatePass {
 public:
  explicit GatePass(std::filesystem::path database) : database_(std::move(database)) {}
  GatePass(GatePass&& other) noexcept : database_(std::exchange(other.database_, {})) {}
  GatePass(const GatePass&) = delete;
  GatePass& operator=(const GatePass&) = delete;
  ~GatePass();

 private:
  std::filesystem::path database_;
};

// Lets one request through to `database`. Throws CommandError ("The catalog
// is being replaced by a backup — quillmar restarts in a moment.") while the
// file is closed for a restore.
GatePass pass_gate(const std::filesystem::path& database);

// How an owner of connections lets go of every one it holds on a file. The
// gate keeps only a weak hold on the owner, so a bridge that is gone is
// skipped.
using CloseConnections = std::function<void(const std::filesystem::path& database)>;
void add_connection_owner(std::weak_ptr<void> owner, CloseConnections close);

// Refuses every later request on `database`, waits until the requests
// already running have ended, then has every owner close its connections to
// the file. Never fails.
void close_for_restore(const std::filesystem::path& database);

// Lets requests through again (a restore that put everything back).
void reopen_after_restore(const std::filesystem::path& database);

}  // namespace quillmar::framework::database
