/*
 * Passes events to the installed sink and replaces the running process with a new start of the
 * program. Emitting and swapping the sink share one mutex, held while the sink runs, so a sink
 * must not emit or set a sink itself. Both restarts end in one exec helper that never returns.
 */
#include "framework/app.h"

#include <unistd.h>

#include <cstdlib>
#include <vector>

#include "framework/log.h"
#include "framework/relaunch.h"

namespace quillmar::framework {

App::App(AppPaths paths, const Context* context) : paths_(std::move(paths)), context_(context) {}

void App::emit(std::string_view event, const Json& payload) const {
  std::lock_guard lock(sink_mutex_);
  if (sink_) sink_(std::nullopt, std::string(event), payload);
}

void App::emit_to(std::string_view label, std::string_view event, const Json& payload) const {
  std::lock_guard lock(sink_mutex_);
  if (sink_) sink_(std::string(label), std::string(event), payload);
}

void App::set_event_sink(EventSink sink) {
  std::lock_guard lock(sink_mutex_);
  sink_ = std::move(sink);
}

namespace {

[[noreturn]] void exec_with_our_arguments(const std::string& program) {
  auto arguments = relaunch_arguments(own_arguments());
  arguments.insert(arguments.begin(), program);
  // These pointers lead into the strings of `arguments`, which must stay unchanged until execv;
  // the null ends the list.
  std::vector<char*> argv;
  for (auto& part : arguments) argv.push_back(part.data());
  argv.push_back(nullptr);
  pass_token_on_relaunch();
  log::info(log::kRoot, "restarting");
  execv(program.c_str(), argv.data());
  log::error(log::kRoot, "restart failed");
  // Reached only when execv fails; _Exit skips static destructors and atexit handlers.
  std::_Exit(1);
}

}  // namespace

std::filesystem::path own_program() {
  std::string program(4096, '\0');
  const auto length = readlink("/proc/self/exe", program.data(), program.size() - 1);
  // readlink writes no NUL and answers the length, or -1 on failure, which leaves the path empty.
  program.resize(length > 0 ? static_cast<std::size_t>(length) : 0);
  constexpr std::string_view kDeleted = " (deleted)";
  if (program.size() > kDeleted.size() && program.ends_with(kDeleted)) program.resize(program.size() - kDeleted.size());
  return program;
}

void App::restart() const {
  const auto program = own_program();
  exec_with_our_arguments(program.empty() ? "/proc/self/exe" : program.string());
}

void App::restart_as(const std::filesystem::path& program) const { exec_with_our_arguments(program.string()); }

}  // namespace quillmar::framework
