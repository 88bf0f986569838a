#include "fill/fill.h"

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

#include "fill/platform.h"

namespace quillmar::fill {
namespace {

using namespace std::chrono_literals;
using platform::Target;

constexpr auto watch_interval = 200ms;
constexpr auto focus_limit = 800ms;
constexpr auto focus_poll = 15ms;
constexpr auto focus_settle = 40ms;
constexpr auto restore_delay = 500ms;
// How long a paste waits for the target to take the text, so that the next
// paste cannot replace it first.
constexpr auto read_limit = 300ms;

// The remembered target lives in one atomic so its process and window are
// always read as the pair the watcher saw.
std::uint64_t pack(const Target& target) {
  return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(target.pid)) << 32) | target.window;
}

Target unpack(std::uint64_t packed) {
  return {static_cast<std::int32_t>(packed >> 32), static_cast<platform::WindowId>(packed & 0xFFFFFFFFu)};
}

struct FoundTarget {
  std::int32_t pid;
  platform::WindowId window;
  std::string name;
};

// The remembered application while it still shows a window. Its windows,
// not the process table, tell whether it runs: a sandboxed browser's
// process id is one of its own namespace, unknown here.
std::optional<FoundTarget> find_target(platform::Desktop& desktop, const Target& remembered) {
  if (remembered.pid == 0) return std::nullopt;
  auto window = desktop.window_of(remembered);
  if (!window) return std::nullopt;
  auto name = desktop.app_name(*window);
  if (!name) name = platform::process_name(remembered.pid);
  return FoundTarget{remembered.pid, *window, name.value_or("")};
}

PasteResult failure(const char* code) { return {false, code}; }

// Brings the target to the front, presses Ctrl+V in it and gives it a moment
// to read the clipboard.
PasteResult deliver(platform::Desktop& desktop, const FoundTarget& target, platform::Clipboard& clipboard,
                    std::uint64_t change) {
  if (!desktop.activate(target.window)) return failure(code::no_focus);
  auto start = std::chrono::steady_clock::now();
  for (;;) {
    auto front = desktop.frontmost();
    if (front && front->pid == target.pid) break;
    if (std::chrono::steady_clock::now() - start > focus_limit) return failure(code::no_focus);
    std::this_thread::sleep_for(focus_poll);
  }
  std::this_thread::sleep_for(focus_settle);
  if (!desktop.press_paste()) return failure(code::event);
  clipboard.wait_until_read(change, read_limit);
  return {true, target.name};
}

}  // namespace

struct FillState {
  std::atomic<bool> watching{false};
  std::atomic<std::uint64_t> watcher_run{0};
  std::atomic<std::uint64_t> last_target{0};

  // Held for a whole paste, and by a restore while it checks and writes.
  std::mutex paste_mutex;
  // The user's clipboard text waiting to be put back after the latest paste.
  struct PendingRestore {
    std::optional<std::string> text;
    std::uint64_t change = 0;  // the clipboard's change count right after our paste
    std::uint64_t paste = 0;
  };
  std::optional<PendingRestore> pending;
  std::uint64_t pastes = 0;
};

namespace {

void run_watcher(std::shared_ptr<FillState> state, std::uint64_t run) {
  const auto self = platform::own_pid();
  while (state->watching && state->watcher_run == run) {
    if (auto desktop = platform::shared_desktop()) {
      auto front = desktop->frontmost();
      if (front && front->pid != self) state->last_target = pack(*front);
    }
    std::this_thread::sleep_for(watch_interval);
  }
}

// Puts the user's text back unless a later paste took over the restore, or
// someone copied something since (then that copy stays).
void schedule_restore(std::shared_ptr<FillState> state, platform::Clipboard* clipboard, std::uint64_t paste) {
  std::thread([state = std::move(state), clipboard, paste] {
    std::this_thread::sleep_for(restore_delay);
    std::lock_guard lock(state->paste_mutex);
    if (!state->pending || state->pending->paste != paste) return;
    auto pending = std::move(*state->pending);
    state->pending.reset();
    if (pending.text && clipboard->change_count() == pending.change) clipboard->set_text(std::move(*pending.text));
  }).detach();
}

}  // namespace

framework::Json to_json(const FillStatus& status) {
  return framework::Json{{"trusted", status.trusted}, {"supported", status.supported}};
}

Fill::Fill() : state_(std::make_shared<FillState>()) {}

Fill::~Fill() { state_->watching = false; }

FillStatus Fill::status() const {
  auto desktop = platform::shared_desktop();
  return {desktop && desktop->can_send_keys(), desktop != nullptr};
}

void Fill::watch(bool on) {
  if (!on) {
    state_->watching = false;
    return;
  }
  if (state_->watching.exchange(true)) return;
  // A watcher stopped a moment ago may still be asleep: the run number ends it.
  std::thread(run_watcher, state_, ++state_->watcher_run).detach();
}

std::optional<std::string> Fill::target_name() const {
  auto desktop = platform::shared_desktop();
  if (!desktop) return std::nullopt;
  auto target = find_target(*desktop, unpack(state_->last_target));
  if (!target) return std::nullopt;
  return target->name;
}

PasteResult Fill::paste(const std::string& text) {
  auto& state = *state_;
  std::lock_guard lock(state.paste_mutex);
  auto desktop = platform::shared_desktop();
  if (!desktop) return failure(code::unsupported);
  if (!desktop->can_send_keys()) return failure(code::no_permission);
  auto target = find_target(*desktop, unpack(state.last_target));
  if (!target) return failure(code::no_target);
  auto* clipboard = platform::shared_clipboard();
  if (!clipboard) return failure(code::clipboard);

  // While an earlier paste's value is still on the clipboard, the text to put
  // back is the one that paste saved, not its value.
  bool earlier_value_showing = state.pending && clipboard->change_count() == state.pending->change;
  auto users_text = earlier_value_showing ? std::move(state.pending->text) : clipboard->read_text();
  auto change = clipboard->set_text(text);
  if (!change) {
    if (earlier_value_showing) state.pending->text = std::move(users_text);
    return failure(code::clipboard);
  }
  state.pending = FillState::PendingRestore{std::move(users_text), *change, ++state.pastes};

  auto result = deliver(*desktop, *target, *clipboard, *change);
  schedule_restore(state_, clipboard, state.pastes);
  return result;
}

void Fill::return_to(const std::string& label) const {
  auto desktop = platform::shared_desktop();
  if (!desktop) return;
  if (auto window = desktop->own_window(label)) desktop->activate(*window);
}

}  // namespace quillmar::fill
