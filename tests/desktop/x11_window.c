/* A few X11 requests for the desktop smoke test, which runs under a bare Xvfb
 * with no window manager to ask:
 *   x11_window find TITLE    the id of the first top-level window so titled
 *   x11_window find-role R   the id of the first window whose WM_WINDOW_ROLE is R
 *   x11_window size ID       its size as WIDTHxHEIGHT ("root": the screen's)
 *   x11_window position ID   its top left corner on the screen as X,Y
 *   x11_window min-size ID   the minimum size its WM_NORMAL_HINTS ask for
 *   x11_window close ID      sends WM_DELETE_WINDOW, as a close button does
 *   x11_window above ID      whether its _NET_WM_STATE asks to be kept above others
 * Exit status 1 when the window or the hint is not there. */
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

/* The text property `property` of `window` equals `text`. */
static int property_is(Display* display, Window window, Atom property, const char* text) {
  XTextProperty value;
  if (!XGetTextProperty(display, window, &value, property) || !value.value) return 0;
  int same = strlen(text) == value.nitems && memcmp(value.value, text, value.nitems) == 0;
  XFree(value.value);
  return same;
}

/* The first window below `parent` whose `property` is `text`, depth first. */
static Window find_with(Display* display, Window parent, Atom property, const char* text) {
  Window root, up, *children = NULL, found = 0;
  unsigned int count = 0;
  if (!XQueryTree(display, parent, &root, &up, &children, &count)) return 0;
  for (unsigned int i = 0; i < count && !found; ++i) {
    if (property_is(display, children[i], property, text)) found = children[i];
    if (!found) found = find_with(display, children[i], property, text);
  }
  if (children) XFree(children);
  return found;
}

static int kept_above(Display* display, Window window) {
  Atom type;
  int format;
  unsigned long count = 0, after;
  unsigned char* data = NULL;
  Atom state = XInternAtom(display, "_NET_WM_STATE", False);
  Atom above = XInternAtom(display, "_NET_WM_STATE_ABOVE", False);
  if (XGetWindowProperty(display, window, state, 0, 64, False, XA_ATOM, &type, &format, &count, &after, &data) != 0 || !data)
    return 0;
  int found = 0;
  for (unsigned long i = 0; i < count; ++i) found |= ((Atom*)data)[i] == above;
  XFree(data);
  return found;
}

static int send_delete(Display* display, Window window) {
  XEvent event;
  memset(&event, 0, sizeof event);
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = (long)XInternAtom(display, "WM_DELETE_WINDOW", False);
  event.xclient.data.l[1] = CurrentTime;
  return XSendEvent(display, window, False, NoEventMask, &event) ? 0 : 1;
}

int main(int argc, char** argv) {
  if (argc != 3) {
    fprintf(stderr, "usage: %s find TITLE | find-role ROLE | size ID | position ID | min-size ID | close ID | above ID\n", argv[0]);
    return 2;
  }
  Display* display = XOpenDisplay(NULL);
  if (!display) {
    fprintf(stderr, "x11_window: no display\n");
    return 2;
  }
  int status = 1;
  const char* what = argv[1];
  if (strcmp(what, "find") == 0 || strcmp(what, "find-role") == 0) {
    Atom property = what[4] ? XInternAtom(display, "WM_WINDOW_ROLE", False) : XA_WM_NAME;
    Window window = find_with(display, DefaultRootWindow(display), property, argv[2]);
    if (window) {
      printf("0x%lx\n", (unsigned long)window);
      status = 0;
    }
  } else {
    Window window = strcmp(argv[2], "root") == 0 ? DefaultRootWindow(display) : (Window)strtoul(argv[2], NULL, 0);
    if (strcmp(what, "size") == 0) {
      XWindowAttributes attributes;
      if (XGetWindowAttributes(display, window, &attributes)) {
        printf("%dx%d\n", attributes.width, attributes.height);
        status = 0;
      }
    } else if (strcmp(what, "position") == 0) {
      int x = 0, y = 0;
      Window child;
      if (XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &x, &y, &child)) {
        printf("%d,%d\n", x, y);
        status = 0;
      }
    } else if (strcmp(what, "min-size") == 0) {
      XSizeHints hints;
      long supplied = 0;
      if (XGetWMNormalHints(display, window, &hints, &supplied) && (hints.flags & PMinSize)) {
        printf("%dx%d\n", hints.min_width, hints.min_height);
        status = 0;
      }
    } else if (strcmp(what, "close") == 0) {
      status = send_delete(display, window);
    } else if (strcmp(what, "above") == 0) {
      status = kept_above(display, window) ? 0 : 1;
    }
  }
  XCloseDisplay(display);
  return status;
}
