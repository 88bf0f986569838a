#pragma once
// Named commands: a table of bodies, each reading its own arguments in order.
//
// How a command fails: its body, or any step below it, throws CommandError
// with the text meant for people, and that text is the answer's error as is.
// This is the only way a failure travels: helpers never hand back error texts
// in optional, variant or pair results, and never throw other exception types
// for failures people read. A step that may find nothing (no such volume, no
// cached peaks) answers an empty std::optional, which is not a failure. Any
// other exception reaching the runtime is a fault of ours: it is logged as a
// panic and still answered with its text.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "framework/app.h"
#include "framework/channel.h"
#include "framework/json.h"

namespace quillmar::framework {

class Page;

// A failure whose text is answered to people (see above).
struct CommandError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Builds progress channels for the calling window from the text that names one.
using ChannelFactory = std::function<std::shared_ptr<ProgressChannel>(const std::string& id)>;

// One request's arguments. Each reader takes its key from the JSON object and
// throws CommandError with the bridge's exact text when the key is missing or
// holds a value of another type.
class Args {
 public:
  Args(std::string command, Json object, App& app, std::optional<std::string> window = std::nullopt,
       ChannelFactory channels = {}, const Page* page = nullptr);

  const std::string& command() const { return command_; }
  App& app() { return app_; }
  // The page that made the request, for the framework's own commands.
  const Page* page() const { return page_; }
  // The calling window's label; fails with "current webview is not a WebviewWindow".
  const std::string& window() const;

  // Lets a long body notice that its page went away (closed or reloaded)
  // while it runs, on whatever thread.
  void watch_caller(std::weak_ptr<const Page> page) {
    caller_ = std::move(page);
    caller_watched_ = true;
  }
  // True once the watched page has gone; never for a request not watched.
  bool caller_gone() const { return caller_watched_ && caller_.expired(); }

  std::string text(std::string_view key) const;
  std::optional<std::string> optional_text(std::string_view key) const;
  bool flag(std::string_view key) const;
  std::uint64_t count(std::string_view key) const;
  std::vector<std::string> texts(std::string_view key) const;
  // A text naming a file or folder: as text(), and refused when it holds a
  // NUL, which the system would take as the end of the path.
  std::string path(std::string_view key) const;
  std::vector<std::string> paths(std::string_view key) const;
  Json object(std::string_view key) const;
  std::shared_ptr<ProgressChannel> channel(std::string_view key) const;
  // The raw value for framework commands that read loosely; null when missing.
  const Json& raw(std::string_view key) const;

 private:
  const Json& required(std::string_view key) const;
  [[noreturn]] void type_error(std::string_view key, const Json& found, std::string_view wanted) const;
  void check_path(std::string_view key, const std::string& path) const;
  std::string value_error_prefix(std::string_view key) const;

  std::string command_;
  Json object_;
  App& app_;
  std::optional<std::string> window_;
  ChannelFactory channels_;
  const Page* page_;
  std::weak_ptr<const Page> caller_;
  bool caller_watched_ = false;
};

// Where a command's body runs.
enum class Runs {
  Main,              // on the main thread, one request at a time
  // A long main-thread command that reports progress: its body runs on a
  // thread of its own while the main loop goes on delivering events and
  // channel messages and painting windows, but no other request starts until
  // it answers; those that arrive meanwhile wait, in order.
  MainWithProgress,
  Async,             // on the workers, for quick work
  Files,             // on the file pool, for work that may block on files
  Database,          // on the database pool
};

using CommandBody = std::function<Json(Args&)>;
// A body that writes its result as JSON text itself, for answers too large to
// build as a Json value first (rows of a whole catalogue).
using TextBody = std::function<std::string(Args&)>;

struct Command {
  Runs runs;
  CommandBody body;       // one of the two is set
  TextBody text_body;

  // The result as a Json value, whichever kind of body this is.
  Json run(Args& args) const { return text_body ? Json::parse(text_body(args)) : body(args); }
};

class CommandTable {
 public:
  void add(std::string name, Runs runs, CommandBody body);
  void add_text(std::string name, Runs runs, TextBody body);
  // Exact, case-sensitive lookup; null when the name is not in the table.
  const Command* find(std::string_view name) const;

 private:
  std::map<std::string, Command, std::less<>> commands_;
};

}  // namespace quillmar::framework
