/* A few X11 requests for the desktop smoke test, which runs under a bare Xvfb
 * with no window manager to ask:
 *   x11_window find TITLE    the id of the first top-level window so titled
 *   x11_window size ID       its size as WIDTHxHEIGHT ("root": the screen's)
 *   x11_window position ID   its top left corner on the screen as X,Y
 *   x11_window min-size ID   the minimum size its WM_NORMAL_HINTS ask for
 *   x11_window close ID      sends WM_DELETE_WINDOW, as a close button does
 * Exit status 1 when the window or the hint is not there. */
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static Window find_titled(Display* display, Window parent, const char* title) {
  Window root, up, *children = NULL, found = 0;
  unsigned int count = 0;
  if (!XQueryTree(display, parent, &root, &up, &children, &count)) return 0;
  for (unsigned int i = 0; i < count && !found; ++i) {
    char* name = NULL;
    if (XFetchName(display, children[i], &name) && name) {
      if (strcmp(name, title) == 0) found = children[i];
      XFree(name);
    }
    if (!found) found = find_titled(display, children[i], title);
  }
  if (children) XFree(children);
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
    fprintf(stderr, "usage: %s find TITLE | size ID | position ID | min-size ID | close ID\n", argv[0]);
    return 2;
  }
  Display* display = XOpenDisplay(NULL);
  if (!display) {
    fprintf(stderr, "x11_window: no display\n");
    return 2;
  }
  int status = 1;
  const char* what = argv[1];
  if (strcmp(what, "find") == 0) {
    Window window = find_titled(display, DefaultRootWindow(display), argv[2]);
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
    }
  }
  XCloseDisplay(display);
  return status;
}
