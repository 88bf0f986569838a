// The CLIPBOARD selection held by a thread of our own, on a connection of its
// own, so pasted text is served even while the GTK main loop is busy with a
// long synchronous command, and without a clipboard manager. A second
// connection reads the clipboard, so reading works whoever owns it, us included.
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <mutex>
#include <thread>

#include "fill/platform.h"
#include "fill/linux/x11/display.h"
#include "framework/utf8.h"

namespace quillmar::fill::platform {
namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// How long an owner may take to start answering, and to send each next piece.
constexpr auto answer_wait = 500ms;
constexpr auto piece_wait = 1s;
// A piece-by-piece transfer whose reader stopped asking is dropped after this.
constexpr auto stale_transfer = 30s;
// Larger texts go piece by piece; some readers refuse bigger single replies.
constexpr std::size_t largest_reply = 256 * 1024;

// Interned over the owner connection but used on both, which works because atoms belong to the X
// server and not to a connection.
struct Atoms {
  explicit Atoms(Display* display)
      : clipboard(x11::atom(display, "CLIPBOARD")),
        targets(x11::atom(display, "TARGETS")),
        timestamp(x11::atom(display, "TIMESTAMP")),
        utf8_string(x11::atom(display, "UTF8_STRING")),
        text(x11::atom(display, "TEXT")),
        plain_utf8(x11::atom(display, "text/plain;charset=utf-8")),
        incr(x11::atom(display, "INCR")),
        incoming(x11::atom(display, "QUILLMAR_CLIPBOARD")) {}
  Atom clipboard, targets, timestamp, utf8_string, text, plain_utf8, incr, incoming;
};

// Waits up to `deadline` for an event that `match` accepts, taking selection
// and property events in the order they came and dropping the others.
template <class Match>
bool wait_for_event(Display* display, XEvent& event, Clock::time_point deadline, Match match) {
  // Events of other types stay in the queue; read_text clears them with its XSync before the next
  // read.
  auto selection_or_property = [](Display*, XEvent* e, XPointer) -> Bool {
    return e->type == SelectionNotify || e->type == PropertyNotify;
  };
  for (;;) {
    // The queue is emptied before polling because Xlib may already have read events off the
    // socket, and poll would not report those.
    while (XCheckIfEvent(display, &event, selection_or_property, nullptr))
      if (match(event)) return true;
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) return false;
    pollfd connection{ConnectionNumber(display), POLLIN, 0};
    // The remaining time is truncated, so 12.7 ms gives 12; the added millisecond makes poll sleep
    // past the deadline instead of waking just short of it.
    poll(&connection, 1, static_cast<int>(left) + 1);
  }
}

// Once the constructor has started the thread, owner_, text_ and transfers_ are touched by that
// thread alone, and other threads reach them by posting tasks. reader_ is used by calling threads
// under reader_mutex_. The detached thread holds a bare this, so an instance must never be
// destroyed.
class X11Clipboard final : public Clipboard {
 public:
  // Null when the display cannot be reached.
  static X11Clipboard* open() {
    Display* owner = x11::open_display();
    Display* reader = x11::open_display();
    int wake[2] = {-1, -1};
    // The pipe is created last, so a failure here leaves no pipe ends to close.
    if (!owner || !reader || pipe(wake) != 0) {
      x11::close_display(owner);
      x11::close_display(reader);
      return nullptr;
    }
    return new X11Clipboard(owner, reader, wake);
  }

  std::optional<std::string> read_text() override {
    std::lock_guard lock(reader_mutex_);
    XSync(reader_, True);  // drop what earlier reads left behind
    auto utf8 = convert(atoms_.utf8_string);
    // Latin-1 is tried only after a refusal. An owner that stays silent gives no text and is not
    // asked again, which saves a second 500 ms wait.
    if (!utf8.refused) return std::move(utf8.text);
    auto latin1 = convert(XA_STRING);
    if (!latin1.text) return std::nullopt;
    return framework::utf8::from_latin1(*latin1.text);
  }

  std::optional<std::uint64_t> set_text(std::string text) override {
    // std::function needs a copyable callable and packaged_task is move-only, so the task is held
    // through a shared_ptr.
    auto task = std::make_shared<std::packaged_task<std::optional<std::uint64_t>()>>(
        [this, text = std::move(text)]() mutable { return take_selection(std::move(text)); });
    auto result = task->get_future();
    post([task] { (*task)(); });
    // Blocks until the serving thread has run the task; calling set_text from that thread would
    // wait for itself forever.
    return result.get();
  }

  // Counts our own takeovers and the loss of a text we held, not every copy made elsewhere. Our
  // paste gives 1, another program's copy makes it 2, and a third program's copy leaves it at 2.
  // That is enough to tell whether our text is still the current one.
  std::uint64_t change_count() const override { return changes_.load(); }

  bool wait_until_read(std::uint64_t change, std::chrono::milliseconds limit) override {
    std::unique_lock lock(read_mutex_);
    // The condition is tested before sleeping, so a read that happened between set_text and this
    // call counts too.
    return read_signal_.wait_for(lock, limit, [&] { return last_read_change_ >= change; });
  }

 private:
  struct Transfer {
    Window requestor;
    Atom property;
    Atom type;
    std::shared_ptr<const std::string> data;
    std::size_t sent;
    Clock::time_point last_step;
  };

  X11Clipboard(Display* owner, Display* reader, const int wake[2])
      : owner_(owner), reader_(reader), atoms_(owner), wake_read_(wake[0]), wake_write_(wake[1]) {
    owner_window_ = hidden_window(owner_);
    reader_window_ = hidden_window(reader_);
    long largest = XExtendedMaxRequestSize(owner_);
    if (largest == 0) largest = XMaxRequestSize(owner_);
    // X gives request sizes in units of four bytes, and 1024 bytes are left for the request
    // itself. A maximum of 65535 units allows 262140 - 1024 = 261116 bytes, slightly below
    // largest_reply; a bigger maximum leaves largest_reply in force.
    largest_reply_ = std::min(largest_reply, static_cast<std::size_t>(largest) * 4 - 1024);
    XSync(owner_, False);
    // Started last, when the windows, atoms and size limit it uses are in place.
    std::thread([this] { serve(); }).detach();
  }

  static Window hidden_window(Display* display) {
    Window window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
    // receive_pieces relies on these property events to learn that a piece has arrived.
    XSelectInput(display, window, PropertyChangeMask);
    return window;
  }

  // ---- reading (calling thread, reader connection) ----

  struct Reply {
    bool refused = false;  // the owner has no such form (or there is no owner)
    std::optional<std::string> text;
  };

  // Three outcomes matter to read_text: text, a refusal (another form may work), and neither, when
  // the owner timed out or the transfer broke off.
  Reply convert(Atom target) {
    XConvertSelection(reader_, atoms_.clipboard, target, atoms_.incoming, reader_window_, CurrentTime);
    XFlush(reader_);
    XEvent event;
    bool answered = wait_for_event(reader_, event, Clock::now() + answer_wait, [&](const XEvent& e) {
      return e.type == SelectionNotify && e.xselection.requestor == reader_window_ &&
             e.xselection.selection == atoms_.clipboard && e.xselection.target == target;
    });
    if (!answered) return {};
    // A property of None is the protocol's way of refusing a conversion.
    if (event.xselection.property == None) return {true, std::nullopt};
    auto value = x11::read_property(reader_, reader_window_, atoms_.incoming, true);
    if (!value) return {};
    if (value->type == atoms_.incr) {
      auto text = receive_pieces();
      // A transfer given up half way must not leave a piece for the next read.
      if (!text) XDeleteProperty(reader_, reader_window_, atoms_.incoming);
      return {false, std::move(text)};
    }
    // Text comes in 8-bit units; anything else is treated as a refusal, so the Latin-1 form still
    // gets its chance.
    if (value->format != 8) return {true, std::nullopt};
    return {false, std::move(value->bytes)};
  }

  // The owner sends a large text piece by piece, each after we delete the last.
  std::optional<std::string> receive_pieces() {
    // The owner starts sending once the INCR notice is deleted, so that deletion must leave Xlib's
    // buffer before the wait.
    XFlush(reader_);
    std::string text;
    for (;;) {
      XEvent event;
      // The deadline is renewed for each piece, so a long text may take many seconds in all as
      // long as no single gap exceeds piece_wait.
      bool arrived = wait_for_event(reader_, event, Clock::now() + piece_wait, [&](const XEvent& e) {
        return e.type == PropertyNotify && e.xproperty.window == reader_window_ &&
               e.xproperty.atom == atoms_.incoming && e.xproperty.state == PropertyNewValue;
      });
      if (!arrived) return std::nullopt;
      auto piece = x11::read_property(reader_, reader_window_, atoms_.incoming, true);
      XFlush(reader_);
      if (!piece || piece->format != 8) return std::nullopt;
      // An empty piece marks the end. Until it comes the text is incomplete, and the failure paths
      // above discard it.
      if (piece->bytes.empty()) return text;
      text += piece->bytes;
    }
  }

  // ---- owning (owner thread, owner connection) ----

  void post(std::function<void()> task) {
    {
      std::lock_guard lock(tasks_mutex_);
      tasks_.push_back(std::move(task));
    }
    // The byte wakes the thread out of poll, which cannot wait on a mutex or condition variable.
    // It is written after the task is queued, so the woken thread finds the task.
    char wake = 1;
    [[maybe_unused]] auto written = write(wake_write_, &wake, 1);
  }

  void serve() {
    pollfd sources[2] = {{ConnectionNumber(owner_), POLLIN, 0}, {wake_read_, POLLIN, 0}};
    for (;;) {
      run_tasks();
      // Tasks make round trips to the server, which can pull events into Xlib's queue. They are
      // handled before poll, which watches only the socket.
      while (XPending(owner_)) {
        XEvent event;
        XNextEvent(owner_, &event);
        handle(event);
      }
      XFlush(owner_);
      // With a transfer open the loop wakes at least every second to check for stale ones;
      // otherwise it sleeps until an event or a task comes.
      poll(sources, 2, transfers_.empty() ? -1 : 1000);
      if (sources[1].revents & POLLIN) {
        char drained[64];
        // One read may swallow the bytes of several posts. No task is lost, since run_tasks takes
        // the whole queue on the next turn.
        [[maybe_unused]] auto read_bytes = read(wake_read_, drained, sizeof drained);
      }
      drop_stale_transfers();
    }
  }

  void run_tasks() {
    std::deque<std::function<void()>> tasks;
    {
      std::lock_guard lock(tasks_mutex_);
      // Swapped out so that tasks run without the lock and other threads can keep posting.
      tasks.swap(tasks_);
    }
    for (auto& task : tasks) task();
  }

  std::optional<std::uint64_t> take_selection(std::string text) {
    // A real server time is needed instead of CurrentTime, because answer compares requests with
    // it and TIMESTAMP reports it.
    Time time = x11::server_time(owner_, owner_window_);
    XSetSelectionOwner(owner_, atoms_.clipboard, owner_window_, time);
    // The server silently ignores a claim it finds outdated, so ownership is confirmed by asking.
    // If it was not gained, text_ and the count stay as they were.
    if (XGetSelectionOwner(owner_, atoms_.clipboard) != owner_window_) return std::nullopt;
    text_ = std::make_shared<const std::string>(std::move(text));
    owned_since_ = time;
    return ++changes_;
  }

  void handle(const XEvent& event) {
    if (event.type == SelectionClear && event.xselectionclear.window == owner_window_ &&
        event.xselectionclear.selection == atoms_.clipboard) {
      if (text_) ++changes_;
      text_.reset();
    } else if (event.type == SelectionRequest) {
      answer(event.xselectionrequest);
    } else if (event.type == PropertyNotify && event.xproperty.state == PropertyDelete) {
      send_next_piece(event.xproperty.window, event.xproperty.atom);
    }
  }

  // A reply goes out in every case, with property None as the refusal, so the requestor is not
  // left waiting. The data is written before the notification, because the requestor reads the
  // property as soon as it is told.
  void answer(const XSelectionRequestEvent& request) {
    XEvent reply{};
    reply.xselection.type = SelectionNotify;
    reply.xselection.requestor = request.requestor;
    reply.xselection.selection = request.selection;
    reply.xselection.target = request.target;
    reply.xselection.time = request.time;
    reply.xselection.property = None;
    // Readers of the old protocol name no property: the target is used instead.
    Atom property = request.property == None ? request.target : request.property;
    // A request stamped before we took the selection was meant for the previous owner: with
    // owned_since_ at 5000, one from 4990 is refused and one from 5000 is answered.
    bool current = request.time == CurrentTime || request.time >= owned_since_;
    if (text_ && request.selection == atoms_.clipboard && current &&
        provide(request.requestor, property, request.target))
      reply.xselection.property = property;
    XSendEvent(owner_, request.requestor, False, NoEventMask, &reply);
  }

  bool provide(Window requestor, Atom property, Atom target) {
    bool sent = provide_form(requestor, property, target);
    // Asking for the list of forms or the timestamp does not fetch the text, so it must not end a
    // paste's wait. A large text counts as read once its INCR notice is placed, before the pieces
    // have gone.
    if (sent && target != atoms_.targets && target != atoms_.timestamp) note_read();
    return sent;
  }

  void note_read() {
    {
      std::lock_guard lock(read_mutex_);
      last_read_change_ = changes_.load();
    }
    read_signal_.notify_all();
  }

  bool provide_form(Window requestor, Atom property, Atom target) {
    if (target == atoms_.targets) {
      // Xlib expects 32-bit property data as an array of long, even where long has 64 bits.
      long offered[] = {static_cast<long>(atoms_.targets),     static_cast<long>(atoms_.timestamp),
                        static_cast<long>(atoms_.utf8_string), static_cast<long>(atoms_.plain_utf8),
                        static_cast<long>(atoms_.text),        static_cast<long>(XA_STRING)};
      XChangeProperty(owner_, requestor, property, XA_ATOM, 32, PropModeReplace,
                      reinterpret_cast<unsigned char*>(offered), std::size(offered));
      return true;
    }
    if (target == atoms_.timestamp) {
      long time = static_cast<long>(owned_since_);
      XChangeProperty(owner_, requestor, property, XA_INTEGER, 32, PropModeReplace,
                      reinterpret_cast<unsigned char*>(&time), 1);
      return true;
    }
    if (target == atoms_.utf8_string || target == atoms_.text) {
      // TEXT leaves the encoding to the owner, so the reply is typed as UTF8_STRING to tell the
      // reader which one it got.
      send_text(requestor, property, atoms_.utf8_string, text_);
      return true;
    }
    if (target == atoms_.plain_utf8) {
      send_text(requestor, property, target, text_);
      return true;
    }
    if (target == XA_STRING) {
      auto latin1 = framework::utf8::to_latin1(*text_);
      // Text with no Latin-1 form is refused instead of being sent damaged.
      if (!latin1) return false;
      send_text(requestor, property, XA_STRING, std::make_shared<const std::string>(std::move(*latin1)));
      return true;
    }
    return false;
  }

  void send_text(Window requestor, Atom property, Atom type, std::shared_ptr<const std::string> data) {
    if (data->size() <= largest_reply_) {
      XChangeProperty(owner_, requestor, property, type, 8, PropModeReplace,
                      reinterpret_cast<const unsigned char*>(data->data()), static_cast<int>(data->size()));
      return;
    }
    // Deletions on the reader's window must be selected before the notice is written, or a quick
    // reader's first one could be missed.
    XSelectInput(owner_, requestor, PropertyChangeMask);
    long size = static_cast<long>(data->size());
    XChangeProperty(owner_, requestor, property, atoms_.incr, 32, PropModeReplace,
                    reinterpret_cast<unsigned char*>(&size), 1);
    // The transfer shares ownership of the text, so a later set_text or a lost selection does not
    // disturb pieces still to be sent.
    transfers_.push_back({requestor, property, type, std::move(data), 0, Clock::now()});
  }

  // The reader deleted the last piece (or the INCR notice): send the next, and
  // an empty one to end.
  void send_next_piece(Window requestor, Atom property) {
    auto transfer = std::find_if(transfers_.begin(), transfers_.end(), [&](const Transfer& t) {
      return t.requestor == requestor && t.property == property;
    });
    // Deletions of ordinary small replies and of unrelated properties end here.
    if (transfer == transfers_.end()) return;
    // With a limit of 262144, a text of 600000 bytes goes as 262144, 262144 and 75712 bytes, then
    // 0. The empty piece is written like the others before the transfer is removed.
    std::size_t size = std::min(largest_reply_, transfer->data->size() - transfer->sent);
    XChangeProperty(owner_, requestor, property, transfer->type, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(transfer->data->data() + transfer->sent),
                    static_cast<int>(size));
    transfer->sent += size;
    transfer->last_step = Clock::now();
    if (size == 0) finish(transfer);
  }

  void drop_stale_transfers() {
    auto now = Clock::now();
    for (auto it = transfers_.begin(); it != transfers_.end();)
      it = now - it->last_step > stale_transfer ? finish(it) : std::next(it);
  }

  std::vector<Transfer>::iterator finish(std::vector<Transfer>::iterator transfer) {
    // Copied first, because erase invalidates the iterator.
    Window requestor = transfer->requestor;
    auto next = transfers_.erase(transfer);
    bool still_sending = std::any_of(transfers_.begin(), transfers_.end(),
                                     [&](const Transfer& t) { return t.requestor == requestor; });
    // Another transfer to the same window still needs its deletion events. The mask belongs to
    // this connection alone, so when our own reader is the requestor, reader_ keeps receiving its
    // events.
    if (!still_sending) XSelectInput(owner_, requestor, NoEventMask);
    return next;
  }

  Display* owner_;
  Display* reader_;
  Atoms atoms_;
  int wake_read_;
  int wake_write_;
  Window owner_window_ = 0;
  Window reader_window_ = 0;
  std::size_t largest_reply_ = largest_reply;
  std::atomic<std::uint64_t> changes_{0};

  std::mutex tasks_mutex_;
  std::deque<std::function<void()>> tasks_;

  // Owner thread only.
  std::shared_ptr<const std::string> text_;  // null while another program holds the clipboard
  Time owned_since_ = 0;
  std::vector<Transfer> transfers_;

  // Reads share one window and one property, so two at once would take each other's answers.
  std::mutex reader_mutex_;

  std::mutex read_mutex_;
  std::condition_variable read_signal_;
  // Starts below the first change number, 1, so a wait cannot succeed before anything was read.
  std::uint64_t last_read_change_ = 0;  // the change whose text was last read
};

}  // namespace

Clipboard* shared_clipboard() {
  // Kept for the life of the process: its thread serves the clipboard until exit.
  static std::mutex mutex;
  static X11Clipboard* clipboard = nullptr;
  std::lock_guard lock(mutex);
  // A failed open leaves the pointer null, so the next call tries again.
  if (!clipboard) clipboard = X11Clipboard::open();
  return clipboard;
}

}  // namespace quillmar::fill::platform
