#include "framework/runtime.h"

#include <algorithm>
#include <thread>

#include "framework/heap_arenas.h"
#include "framework/log.h"
#include "framework/main_loop.h"
#include "framework/pools.h"

namespace quillmar::framework {
namespace {

constexpr std::string_view kPluginPrefix = "plugin:";

std::string dump(const Json& value) { return value.dump(-1, ' ', false, Json::error_handler_t::replace); }

std::string answer_err(const Json& id, const std::string& text) { return dump(Json{{"id", id}, {"err", text}}); }

// Runs a body and writes its whole answer as text, on the thread that ran it,
// so a large result is never serialised on the main thread. Every failure
// becomes the answer's error text; anything other than a CommandError is a
// fault of ours and is logged as a panic.
std::string run_body(const Command& command, Args& args, const Json& id) {
  try {
    std::string result = command.text_body ? command.text_body(args) : dump(command.body(args));
    // Wrapped in place: a large result is not copied into a new string.
    result.insert(0, "{\"id\":" + dump(id) + ",\"ok\":");
    result += '}';
    return result;
  } catch (const CommandError& e) {
    return answer_err(id, e.what());
  } catch (const std::exception& e) {
    log::error(log::kRoot, "panic: command " + args.command() + ": " + e.what());
    return answer_err(id, e.what());
  }
}

// Answers from this size on wait in the bulk store for the page to fetch
// them; below it a round trip costs more than it saves.
constexpr std::size_t kBulkAnswerBytes = 64 * 1024;

// What goes down to the page for `answer`: the answer itself, or for a large
// one taken by a page that fetches, the message naming where it waits.
std::string outgoing(BulkAnswers& bulk, std::string answer, const Json& id, bool page_fetches) {
  if (!page_fetches || answer.size() < kBulkAnswerBytes) return answer;
  const std::string name = bulk.put(std::move(answer));
  return dump(Json{{"id", id}, {"bulk", name}});
}

}  // namespace

Runtime::Runtime(const Context& context, AppPaths paths)
    : context_(context),
      app_(std::move(paths), &context),
      menus_([this](const std::string& window, const std::string& id) { emit(window, "menu-click", Json{{"id", id}}); }) {
  share_heap_arenas();
  app_.set_event_sink([this](std::optional<std::string> target, std::string event, Json payload) {
    emit(std::move(target), event, payload);
  });
}

Runtime::~Runtime() {
  if (held_work_.joinable()) held_work_.join();
}

void Runtime::hold_requests_while(std::function<void()> work, CommandFilter waits) {
  held_commands_ = std::move(waits);
  held_work_ = std::thread([this, work = std::move(work)] {
    work();
    post_to_main([this] { end_held_work(); });
  });
}

void Runtime::narrow_hold(CommandFilter waits) {
  post_to_main([this, waits = std::move(waits)] {
    if (!held_commands_) return;
    held_commands_ = waits;
    handle_held_again();
  });
}

void Runtime::end_held_work() {
  held_commands_ = nullptr;
  handle_held_again();
}

void Runtime::handle_held_again() {
  const auto held = std::move(held_for_work_);
  held_for_work_.clear();
  // Through handle again: a long command may be holding every request by now.
  for (const auto& next : held) {
    if (auto page = next.page.lock()) handle(page, next.request);
  }
}

void Runtime::window_event(const std::string& label, WindowEvent event) {
  if (window_event_handler_) window_event_handler_(*this, label, event);
}

void Runtime::attach(const std::shared_ptr<Page>& page) {
  std::erase_if(pages_, [](const std::weak_ptr<Page>& p) { return p.expired(); });
  pages_.push_back(page);
}

void Runtime::detach(const Page* page) {
  std::erase_if(pages_, [page](const std::weak_ptr<Page>& p) {
    auto locked = p.lock();
    return !locked || locked.get() == page;
  });
  std::erase_if(listeners_, [page](const auto& entry) { return entry.second.page == page; });
  menus_.forget(page);
}

std::shared_ptr<Page> Runtime::find_page(const Page* page) const {
  for (const auto& weak : pages_) {
    if (auto locked = weak.lock(); locked && locked.get() == page) return locked;
  }
  return nullptr;
}

void Runtime::handle(const std::shared_ptr<Page>& page, const Json& request) {
  if (holding_requests_) {
    waiting_.push_back({page, request});
    return;
  }
  const bool named = request.contains("cmd") && request["cmd"].is_string();
  const std::string name = named ? request["cmd"].get<std::string>() : std::string();
  if (held_commands_ && held_commands_(name)) {
    held_for_work_.push_back({page, request});
    return;
  }
  const Json id = request.value("id", Json());
  if (!named) {
    page->send_text(answer_err(id, "request without a command name"));
    return;
  }
  const bool framework_command = name.rfind(kPluginPrefix, 0) == 0;
  if (framework_command && !context_.permits(name)) {
    page->send_text(answer_err(id, "Command " + name + " not allowed by ACL"));
    return;
  }
  const Command* command = framework_command ? framework_commands_.find(name) : commands_.find(name);
  if (!command) {
    page->send_text(answer_err(id, "Command " + name + " not found"));
    return;
  }
  Json args_json = request.contains("args") ? request["args"] : Json::object();
  // Channel messages go to the page that made the call, if it is still there.
  std::weak_ptr<Page> weak_page = page;
  ChannelFactory channels = [weak_page](const std::string& channel_id) {
    return std::make_shared<ProgressChannel>(channel_id, [weak_page](const Json& message) {
      post_to_main([weak_page, message] {
        if (auto p = weak_page.lock()) p->send(message);
      });
    });
  };
  auto args = std::make_shared<Args>(name, std::move(args_json), app_, page->label(), std::move(channels), page.get());
  args->watch_caller(weak_page);
  const bool page_fetches = page->takes_bulk_answers();
  auto run_and_answer = [this, command, args, id, weak_page, page_fetches] {
    std::string answer = outgoing(bulk_answers_, run_body(*command, *args, id), id, page_fetches);
    post_to_main([weak_page, answer = std::move(answer)] {
      if (auto p = weak_page.lock()) p->send_text(answer);
    });
  };
  switch (command->runs) {
    case Runs::Main: page->send_text(outgoing(bulk_answers_, run_body(*command, *args, id), id, page_fetches)); return;
    case Runs::MainWithProgress: run_holding_requests(*command, std::move(args), id, weak_page, page_fetches); return;
    case Runs::Async: run_on_workers(std::move(run_and_answer)); return;
    case Runs::Files: run_on_file_pool(std::move(run_and_answer)); return;
    case Runs::Database: run_on_database_pool(std::move(run_and_answer)); return;
  }
}

void Runtime::run_holding_requests(const Command& command, std::shared_ptr<Args> args, Json id,
                                   std::weak_ptr<Page> page, bool page_fetches) {
  holding_requests_ = true;
  // One such command runs at a time, so a thread of its own is never starved
  // by the pools.
  std::thread([this, &command, args = std::move(args), id = std::move(id), page = std::move(page), page_fetches] {
    std::string answer = outgoing(bulk_answers_, run_body(command, *args, id), id, page_fetches);
    // Posted after every event the body emitted, so the page sees them first.
    post_to_main([this, page, answer = std::move(answer)] {
      if (auto p = page.lock()) p->send_text(answer);
      release_requests();
    });
  }).detach();
}

void Runtime::release_requests() {
  holding_requests_ = false;
  start_waiting_requests();
}

void Runtime::start_waiting_requests() {
  while (!holding_requests_ && !waiting_.empty()) {
    WaitingRequest next = std::move(waiting_.front());
    waiting_.pop_front();
    if (auto page = next.page.lock()) handle(page, next.request);
  }
}

void Runtime::receive(const std::shared_ptr<Page>& page, std::string_view frame) {
  BoundedJson request = parse_bounded(frame);
  if (!request.value.is_object()) return;
  if (request.too_deep) {
    // An id cut short by the limit is not the one the page waits on: the
    // answer then names none, so the caller still learns why.
    const Json id = request.value.value("id", Json());
    const bool readable = id.is_number() || id.is_string();
    page->send_text(answer_err(readable ? id : Json(), "request nested deeper than " + std::to_string(kMaxJsonDepth) + " levels"));
    return;
  }
  handle(page, request.value);
}

void Runtime::emit(std::optional<std::string> target, const std::string& event, const Json& payload) {
  post_to_main([this, target = std::move(target), event, payload] { deliver_event(target, event, payload); });
}

void Runtime::deliver_event(const std::optional<std::string>& target, const std::string& event, const Json& payload) {
  for (const auto& [id, listener] : listeners_) {
    if (listener.event != event) continue;
    auto page = find_page(listener.page);
    if (!page) continue;
    if (target && page->label() != *target) continue;
    if (listener.target && (!target || *listener.target != *target)) continue;
    Json message{{"event", event}, {"id", id}, {"payload", payload}};
    if (target) message["target"] = *target;
    page->send(message);
  }
}

std::uint64_t Runtime::add_listener(const Page* page, std::string event, std::optional<std::string> target) {
  const auto id = next_listener_++;
  listeners_.emplace(id, Listener{page, std::move(event), std::move(target)});
  return id;
}

void Runtime::remove_listener(const Page* page, std::uint64_t id) {
  auto found = listeners_.find(id);
  if (found != listeners_.end() && found->second.page == page) listeners_.erase(found);
}

}  // namespace quillmar::framework
