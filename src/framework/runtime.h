#pragma once
// The runtime every shell carries: the command bridge (own commands and the
// permission-checked framework commands), events between pages, progress
// channels and the window-event hook.
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "framework/app.h"
#include "framework/bulk_answers.h"
#include "framework/command.h"
#include "framework/context.h"
#include "framework/json.h"
#include "framework/menu.h"
#include "framework/shell.h"

namespace quillmar::framework {

class Runtime {
 public:
  using WindowEventHandler = std::function<void(Runtime&, const std::string& label, WindowEvent event)>;
  using RunEventHandler = std::function<void(RunEvent event, std::optional<int> exit_code)>;

  Runtime(const Context& context, AppPaths paths);
  // Waits for the work of hold_requests_while, so that it is never cut short.
  ~Runtime();

  const Context& context() const { return context_; }
  App& app() { return app_; }
  CommandTable& commands() { return commands_; }
  CommandTable& framework_commands() { return framework_commands_; }
  // Large answers waiting for their page's fetch; the shells serve them.
  BulkAnswers& bulk_answers() { return bulk_answers_; }
  // The pages' menus and the windows' menu bars; a click becomes the event
  // "menu-click" {id} to the window that made the item.
  Menus& menus() { return menus_; }

  void set_window_host(WindowHost* host) { windows_ = host; }
  WindowHost* window_host() const { return windows_; }
  void set_window_event_handler(WindowEventHandler handler) { window_event_handler_ = std::move(handler); }
  // Called by the shell on the main thread for every window event.
  void window_event(const std::string& label, WindowEvent event);
  void set_run_event_handler(RunEventHandler handler) { run_event_handler_ = std::move(handler); }
  // Called by the shell when the loop is asked to exit and when it exits.
  void run_event(RunEvent event, std::optional<int> exit_code = std::nullopt) {
    if (run_event_handler_) run_event_handler_(event, exit_code);
  }

  // Pages come and go with their windows or connections. Main thread.
  void attach(const std::shared_ptr<Page>& page);
  void detach(const Page* page);

  // Serves one request {id, cmd, args} of `page`: exactly one answer
  // {id, ok} or {id, err} goes back to it. Main thread.
  void handle(const std::shared_ptr<Page>& page, const Json& request);
  // Serves one frame of text from `page`. A frame that is not a JSON object
  // is dropped; one nested past kMaxJsonDepth is answered with an error when
  // its id can still be read, else dropped. Main thread.
  void receive(const std::shared_ptr<Page>& page, std::string_view frame);

  // Sends an event to every page listening for it (target: only pages of
  // that label). Any thread.
  void emit(std::optional<std::string> target, const std::string& event, const Json& payload);

  // Runs `work` (which must not throw) on a thread of its own; meanwhile the
  // requests for the commands `waits` names wait, and start once it has
  // ended, in the order they came, while the others are served. Main thread,
  // before any request is served: the windows load meanwhile.
  using CommandFilter = std::function<bool(std::string_view command)>;
  void hold_requests_while(std::function<void()> work, CommandFilter waits);
  // While that work runs, from any thread: from now on only the commands
  // `waits` names wait for its end; the held requests this frees start, in
  // the order they came.
  void narrow_hold(CommandFilter waits);

  // The listener registry behind plugin:event|listen and unlisten. Main thread.
  std::uint64_t add_listener(const Page* page, std::string event, std::optional<std::string> target);
  void remove_listener(const Page* page, std::uint64_t id);

 private:
  struct Listener {
    const Page* page;
    std::string event;
    std::optional<std::string> target;
  };

  void deliver_event(const std::optional<std::string>& target, const std::string& event, const Json& payload);
  std::shared_ptr<Page> find_page(const Page* page) const;
  // Runs a MainWithProgress body off the main thread; the waiting requests
  // start once it has answered.
  void run_holding_requests(const Command& command, std::shared_ptr<Args> args, Json id,
                            std::weak_ptr<Page> page, bool page_fetches);
  void start_waiting_requests();
  // Ends a hold: the waiting requests start. Main thread.
  void release_requests();
  // Ends the work of hold_requests_while: the requests it held start. Main thread.
  void end_held_work();
  // Hands the requests held for that work to handle once more: those the
  // current filter still names are held again. Main thread.
  void handle_held_again();

  struct WaitingRequest {
    std::weak_ptr<Page> page;
    Json request;
  };

  const Context& context_;
  App app_;
  CommandTable commands_;
  CommandTable framework_commands_;
  BulkAnswers bulk_answers_;
  Menus menus_;
  WindowHost* windows_ = nullptr;
  WindowEventHandler window_event_handler_;
  RunEventHandler run_event_handler_;
  std::vector<std::weak_ptr<Page>> pages_;
  std::map<std::uint64_t, Listener> listeners_;
  std::uint64_t next_listener_ = 1;
  bool holding_requests_ = false;
  std::deque<WaitingRequest> waiting_;
  std::thread held_work_;
  CommandFilter held_commands_;  // set while the held work runs
  std::deque<WaitingRequest> held_for_work_;
};

// Registers the framework's own commands (app, event, window, webview,
// opener, dialog, menu) into the runtime's framework table.
void register_framework_commands(Runtime& runtime);

}  // namespace quillmar::framework
