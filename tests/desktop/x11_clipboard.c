/* Prints the text the CLIPBOARD selection holds, as another program pasting
 * would read it (UTF8_STRING). Exit status 1 when nobody owns the clipboard
 * or the owner gives no text within two seconds. */
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <stdio.h>
#include <sys/select.h>

int main(void) {
  Display* display = XOpenDisplay(NULL);
  if (!display) return 2;
  Atom clipboard = XInternAtom(display, "CLIPBOARD", False);
  Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
  Atom property = XInternAtom(display, "X11_CLIPBOARD_TEXT", False);
  if (XGetSelectionOwner(display, clipboard) == None) return 1;
  Window window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
  XConvertSelection(display, clipboard, utf8, property, window, CurrentTime);
  XFlush(display);
  int fd = ConnectionNumber(display);
  for (int waited = 0; waited < 20;) {
    if (!XPending(display)) {
      fd_set ready;
      FD_ZERO(&ready);
      FD_SET(fd, &ready);
      struct timeval tenth = {0, 100000};
      if (select(fd + 1, &ready, NULL, NULL, &tenth) == 0) ++waited;
      continue;
    }
    XEvent event;
    XNextEvent(display, &event);
    if (event.type != SelectionNotify) continue;
    if (event.xselection.property == None) return 1;
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char* text = NULL;
    XGetWindowProperty(display, window, property, 0, 1 << 20, True, AnyPropertyType, &type, &format, &count, &after, &text);
    if (!text) return 1;
    fwrite(text, 1, count, stdout);
    XFree(text);
    XCloseDisplay(display);
    return 0;
  }
  return 1;
}
