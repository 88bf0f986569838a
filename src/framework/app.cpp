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
  log::info(log::kRoot, "restarting");
  execv("/proc/self/exe", argv.data());
  log::error(log::kRoot, "restart failed");
  std::_Exit(1);
}

}  // namespace quillmar::framework
