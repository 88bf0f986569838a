/*
 * Counts the running requests per database file, so that a restore can shut a file, let it drain
 * and have its connections closed. pass_gate and ~GatePass raise and lower the count, and
 * close_for_restore blocks on the condition variable until it reaches zero. One process-wide Gate
 * with a single mutex holds this state for all files.
 */
#include "framework/database/restore_gate.h"

#include <condition_variable>
#include <map>
#include <mutex>
#include <utility>
#include <vector>

#include "framework/command.h"

namespace quillmar::framework::database {
namespace {

struct FileState {
  bool closed = false;
  int running = 0;
};

struct Gate {
  std::mutex mutex;
  std::condition_variable ended;
  std::map<std::filesystem::path, FileState> files;
  std::vector<std::pair<std::weak_ptr<void>, CloseConnections>> owners;
};

Gate& gate() {
  static Gate instance;
  return instance;
}

// Makes a/./b.db and a/b.db one key. It works on the path's text alone, so symbolic links are not
// resolved.
std::filesystem::path key_of(const std::filesystem::path& database) { return database.lexically_normal(); }

}  // namespace

GatePass::~GatePass() {
  if (database_.empty()) return;  // moved from
  auto& g = gate();
  std::lock_guard lock(g.mutex);
  auto& state = g.files[database_];
  if (--state.running == 0) g.ended.notify_all();
}

GatePass pass_gate(const std::filesystem::path& database) {
  auto key = key_of(database);
  auto& g = gate();
  std::lock_guard lock(g.mutex);
  auto& state = g.files[key];
  if (state.closed) throw CommandError("The catalog is being replaced by a backup — quillmar restarts in a moment.");
  ++state.running;
  return GatePass(std::move(key));
}

void add_connection_owner(std::weak_ptr<void> owner, CloseConnections close) {
  auto& g = gate();
  std::lock_guard lock(g.mutex);
  std::erase_if(g.owners, [](const auto& entry) { return entry.first.expired(); });
  g.owners.emplace_back(std::move(owner), std::move(close));
}

void close_for_restore(const std::filesystem::path& database) {
  const auto key = key_of(database);
  auto& g = gate();
  std::vector<std::pair<std::shared_ptr<void>, CloseConnections>> owners;
  {
    std::unique_lock lock(g.mutex);
    auto& state = g.files[key];
    state.closed = true;
    // closed is set first, so while the file stays closed the count can only fall. A thread still
    // holding a pass for the same file would wait for itself here.
    g.ended.wait(lock, [&] { return g.files[key].running == 0; });
    for (const auto& [weak, close] : g.owners) {
      if (auto owner = weak.lock()) owners.emplace_back(std::move(owner), close);
    }
  }
  // Runs without the mutex, so a callback may use the gate itself; the shared_ptr copies keep each
  // owner alive until its close returns.
  for (const auto& [owner, close] : owners) close(key);
}

void reopen_after_restore(const std::filesystem::path& database) {
  auto& g = gate();
  std::lock_guard lock(g.mutex);
  g.files[key_of(database)].closed = false;
}

}  // namespace quillmar::framework::database
