#include "fill/linux/x11/display.h"

#include <algorithm>
#include <mutex>

namespace quillmar::fill::x11 {
namespace {

// Our open connections. Never destroyed: threads that outlive main (the
// watcher, a pending restore) may still close theirs at exit.
struct Registry {
  std::mutex mutex;
  std::vector<Display*> displays;
  std::mutex connecting;  // held while a connection opens or closes
};
Registry& registry() {
  static auto* registry = new Registry;
  return *registry;
}

XErrorHandler previous_handler = nullptr;

int on_x_error(Display* display, XErrorEvent* error) {
  {
    auto& ours = registry();
    std::lock_guard lock(ours.mutex);
    if (std::find(ours.displays.begin(), ours.displays.end(), display) != ours.displays.end()) return 0;
  }
  return previous_handler ? previous_handler(display, error) : 0;
}

// Our connections are shared between threads. Xlib turns its locking on by
// itself since 1.8; asking again is harmless there and needed before it.
void prepare_xlib() {
  static std::once_flag once;
  std::call_once(once, [] {
    XInitThreads();
    previous_handler = XSetErrorHandler(on_x_error);
  });
}

std::size_t item_size(int format) {
  switch (format) {
    case 8: return 1;
    case 16: return sizeof(short);
    default: return sizeof(long);
  }
}

}  // namespace

Display* open_display(const std::function<void(Display*)>& prepare) {
  prepare_xlib();
  auto& ours = registry();
  std::lock_guard connecting(ours.connecting);
  Display* display = XOpenDisplay(nullptr);
  if (!display) return nullptr;
  {
    std::lock_guard lock(ours.mutex);
    ours.displays.push_back(display);
  }
  if (prepare) prepare(display);
  return display;
}

void close_display(Display* display) {
  if (!display) return;
  // Closing may still report errors of this connection, so it is forgotten
  // only after; a connection opened meanwhile at the same address comes later
  // in the list and stays.
  auto& ours = registry();
  std::lock_guard connecting(ours.connecting);
  XCloseDisplay(display);
  std::lock_guard lock(ours.mutex);
  auto found = std::find(ours.displays.begin(), ours.displays.end(), display);
  if (found != ours.displays.end()) ours.displays.erase(found);
}

std::optional<Property> read_property(Display* display, Window window, Atom property, bool remove) {
  // Read in pieces of 4 MiB so a large value needs no guess of its size.
  constexpr long piece = 1L << 20;  // in 32-bit units
  Property result;
  long offset = 0;
  for (;;) {
    Atom type = 0;
    int format = 0;
    unsigned long items = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    int status = XGetWindowProperty(display, window, property, offset, piece, False, AnyPropertyType, &type,
                                    &format, &items, &after, &data);
    if (status != Success || type == None) {
      if (data) XFree(data);
      return std::nullopt;
    }
    result.type = type;
    result.format = format;
    result.items += items;
    result.bytes.append(reinterpret_cast<const char*>(data), items * item_size(format));
    XFree(data);
    if (after == 0) break;
    offset += static_cast<long>(items * format / 32);
  }
  if (remove) XDeleteProperty(display, window, property);
  return result;
}

std::vector<unsigned long> read_cardinals(Display* display, Window window, Atom property, Atom type) {
  auto value = read_property(display, window, property);
  if (!value || value->type != type || value->format != 32) return {};
  std::vector<unsigned long> items(value->items);
  for (unsigned long i = 0; i < value->items; ++i) {
    long item = 0;
    value->bytes.copy(reinterpret_cast<char*>(&item), sizeof item, i * sizeof item);
    items[i] = static_cast<unsigned long>(item);
  }
  return items;
}

Atom atom(Display* display, const char* name) { return XInternAtom(display, name, False); }

Time server_time(Display* display, Window window) {
  Atom stamp = atom(display, "QUILLMAR_TIME");
  XChangeProperty(display, window, stamp, XA_STRING, 8, PropModeAppend, nullptr, 0);
  XEvent event;
  auto is_stamp = [](Display*, XEvent* e, XPointer arg) -> Bool {
    return e->type == PropertyNotify && e->xproperty.atom == *reinterpret_cast<Atom*>(arg);
  };
  XIfEvent(display, &event, is_stamp, reinterpret_cast<XPointer>(&stamp));
  return event.xproperty.time;
}

}  // namespace quillmar::fill::x11
