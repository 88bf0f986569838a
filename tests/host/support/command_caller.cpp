/*
 * Runs registered commands directly: call supplies the caller's own window, call_from looks the
 * command up, wraps its arguments and runs it, and error_of turns a CommandError into text.
 */
#include "support/command_caller.h"

#include <stdexcept>

#include "support/failure.h"

namespace quillmar::testing {

CommandCaller::CommandCaller(framework::App& app, std::optional<std::string> window)
    : app_(app), window_(std::move(window)) {}

const framework::Command& CommandCaller::command(std::string_view name) const {
  const framework::Command* found = table.find(name);
  // This is no CommandError, so error_of lets a mistyped name escape instead of returning it as
  // the command's failure text.
  if (!found) throw std::logic_error("no command " + std::string(name));
  return *found;
}

framework::Json CommandCaller::call(const std::string& name, framework::Json args) const {
  return call_from(window_, name, std::move(args));
}

framework::Json CommandCaller::call_from(std::optional<std::string> window, const std::string& name,
                                         framework::Json args) const {
  const framework::Command& found = command(name);
  framework::Args reader(name, std::move(args), app_, std::move(window));
  return found.run(reader);
}

std::string CommandCaller::error_of(const std::string& name, framework::Json args) const {
  return failure_of([&] { call(name, std::move(args)); });
}

}  // namespace quillmar::testing
