#include "framework/app.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <vector>

#include "framework/log.h"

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
  // Our own command line, as the kernel recorded it, NUL-separated.
  std::ifstream cmdline("/proc/self/cmdline", std::ios::binary);
  std::string raw((std::istreambuf_iterator<char>(cmdline)), std::istreambuf_iterator<char>());
  std::vector<std::string> parts;
  std::string current;
  for (char c : raw) {
    if (c == '\0') {
      parts.push_back(current);
      current.clear();
    } else {
      current += c;
    }
  }
  std::vector<char*> argv;
  for (auto& part : parts) argv.push_back(part.data());
  argv.push_back(nullptr);
  log::info(log::kRoot, "restarting");
  execv(program.c_str(), argv.data());
  log::error(log::kRoot, "restart failed");
  std::_Exit(1);
}

}  // namespace

std::filesystem::path own_program() {
  std::string program(4096, '\0');
  const auto length = readlink("/proc/self/exe", program.data(), program.size() - 1);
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
