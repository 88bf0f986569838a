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

void App::restart() const {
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
  // The program at our own path: after an update that is the new one, so the
  // old file's "(deleted)" mark is dropped.
  std::string program(4096, '\0');
  const auto length = readlink("/proc/self/exe", program.data(), program.size() - 1);
  program.resize(length > 0 ? static_cast<std::size_t>(length) : 0);
  const std::string deleted = " (deleted)";
  if (program.size() > deleted.size() && program.ends_with(deleted)) program.resize(program.size() - deleted.size());
  log::info(log::kRoot, "restarting");
  execv(program.empty() ? "/proc/self/exe" : program.c_str(), argv.data());
  log::error(log::kRoot, "restart failed");
  std::_Exit(1);
}

}  // namespace quillmar::framework
