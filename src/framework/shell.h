#pragma once
// What the runtime needs from a shell (desktop windows or browser pages):
// pages to send messages to and windows to act on. The runtime knows nothing
// of how pages reach it.
#include <functional>
#include <optional>
#include <string>

#include "framework/context.h"
#include "framework/json.h"

namespace quillmar::framework {

// One loaded page: a web view in a window, or a browser tab on loopback.
class Page {
 public:
  virtual ~Page() = default;
  virtual const std::string& label() const = 0;
  // Delivers one wire message (answer, event or channel message), already
  // written as JSON text. Main thread.
  virtual void send_text(const std::string& text) = 0;
  // True when the page fetches large answers from the bulk route itself
  // (a message {id, bulk: NAME} instead of the answer).
  virtual bool takes_bulk_answers() const { return false; }
  void send(const Json& message) { send_text(message.dump(-1, ' ', false, Json::error_handler_t::replace)); }
};

enum class WindowEvent { CloseRequested, Destroyed, Focused, Unfocused, Resized };

enum class RunEvent { ExitRequested, Exit };

// Window operations; each answers false when the window does not exist.
class WindowHost {
 public:
  virtual ~WindowHost() = default;
  virtual bool create(const WindowSpec& spec) = 0;
  virtual bool exists(const std::string& label) const = 0;
  virtual std::vector<std::string> labels() const = 0;
  // The same request as the window's own close button.
  virtual bool request_close(const std::string& label) = 0;
  virtual bool focus(const std::string& label) = 0;
  virtual bool show(const std::string& label) = 0;
  virtual bool set_always_on_top(const std::string& label, bool on) = 0;
  virtual bool start_dragging(const std::string& label) = 0;
  virtual bool toggle_maximize(const std::string& label) = 0;
  // Read-only queries of the window command set ("is_maximized", "inner_size", ...);
  // null when unknown.
  virtual Json query(const std::string& label, const std::string& what) const = 0;
  // Native dialogs; none in the browser shell (the page falls back).
  virtual std::optional<Json> dialog(const std::string& label, const std::string& kind, const Json& options) = 0;
};

}  // namespace quillmar::framework
