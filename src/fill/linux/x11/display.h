#pragma once
// Connections of our own to the X server and the property reading they share.
// X errors on these connections (a window that vanished between two requests)
// are swallowed instead of ending the process; errors on other connections,
// such as GTK's, still reach the handler that was there before.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace quillmar::fill::x11 {

// Opens the display named by DISPLAY; null when there is none. `prepare`
// runs on the new connection (extension queries) before any other thread
// opens or closes one: Xlib's bookkeeping of connections and extensions is
// not safe against that, even with its locking on.
Display* open_display(const std::function<void(Display*)>& prepare = nullptr);
void close_display(Display* display);

struct Property {
  Atom type = 0;
  int format = 0;
  std::string bytes;  // items of format 8; items of 16 and 32 as Xlib's shorts and longs
  unsigned long items = 0;
};

// The whole value of a window's property; none when the window or the
// property is missing. With `remove` the property is deleted once read.
std::optional<Property> read_property(Display* display, Window window, Atom property, bool remove = false);

// The property's 32-bit items of the given type; empty when absent or of another type.
std::vector<unsigned long> read_cardinals(Display* display, Window window, Atom property, Atom type);

Atom atom(Display* display, const char* name);

// A time stamp of the server, got by touching a property of `window`, which
// must select PropertyChangeMask.
Time server_time(Display* display, Window window);

}  // namespace quillmar::fill::x11
