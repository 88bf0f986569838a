#pragma once
// The application handle given to commands: folders, events, the media scope
// and restart. Tests build one over a temporary folder with no shell behind it.
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "framework/json.h"
#include "framework/media_scope.h"
#include "framework/paths.h"

namespace quillmar::framework {

struct Context;

class App {
 public:
  // Where events go: the target label (none for every window), the name and
  // the payload. Called from any thread; the runtime posts to the main loop.
  using EventSink = std::function<void(std::optional<std::string> target, std::string event, Json payload)>;

  App(AppPaths paths, const Context* context = nullptr);

  const AppPaths& paths() const { return paths_; }
  // The compiled application context; null only in tests that build none.
  const Context* context() const { return context_; }
  MediaScope& media_scope() { return media_scope_; }

  // Sends an event to every window / to the window with this label.
  void emit(std::string_view event, const Json& payload) const;
  void emit_to(std::string_view label, std::string_view event, const Json& payload) const;
  void set_event_sink(EventSink sink);

  // Ends this process and starts the program again with the same arguments
  // (and, in the browser shell, the same address).
  [[noreturn]] void restart() const;
  // The same with another program in place of ours: an update's new one, since
  // our own path then names the old bundle under its kept name.
  [[noreturn]] void restart_as(const std::filesystem::path& program) const;

 private:
  AppPaths paths_;
  const Context* context_;
  MediaScope media_scope_;
  mutable std::mutex sink_mutex_;
  EventSink sink_;
};

// The running program's path, without the "(deleted)" mark of a file
// replaced meanwhile; empty when the system does not say.
std::filesystem::path own_program();

}  // namespace quillmar::framework
