/*
 * Starts Chromium on a page that copies its textarea into its title, and reads that text back
 * through X window properties. The constructor makes a profile folder, spawns the browser and
 * polls the display until the page's window appears. After that, wait_for_text polls the title,
 * with a new display connection for each look. The destructor waits for the browser to end before
 * it removes the profile the browser was using.
 */
#include "chromium_target.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>
#include <thread>
#include <vector>

extern char** environ;

namespace quillmar::fill::testing {
namespace {

// The address is percent-decoded, so `%2B` reaches the script as the plus that joins label and
// text.
constexpr const char* kPage =
    "data:text/html,<title>Form text: </title><textarea autofocus "
    "oninput=\"document.title='Form text: '%2Bthis.value\"></textarea>";

// The text title of `window`, or of the first window below it that has one
// (the window system may put a frame around the page's window).
std::optional<std::string> title_below(Display* display, Window window, int depth = 0) {
  Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
  Atom name = XInternAtom(display, "_NET_WM_NAME", False);
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(display, window, name, 0, 4096, False, utf8, &type, &format, &count, &after, &data) ==
          Success &&
      data) {
    std::string text(reinterpret_cast<char*>(data), count);
    XFree(data);
    // An empty title does not end the search; the windows below may still have one.
    if (!text.empty()) return text;
  }
  if (depth > 2) return std::nullopt;
  Window root = 0, parent = 0;
  Window* children = nullptr;
  unsigned int n = 0;
  if (!XQueryTree(display, window, &root, &parent, &children, &n)) return std::nullopt;
  std::optional<std::string> found;
  for (unsigned int i = 0; i < n && !found; ++i) found = title_below(display, children[i], depth + 1);
  if (children) XFree(children);
  return found;
}

// The top-level window whose title starts with "Form text", and its title.
std::optional<std::pair<Window, std::string>> page_window(Display* display) {
  Window root = 0, parent = 0;
  Window* children = nullptr;
  unsigned int n = 0;
  if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &n)) return std::nullopt;
  std::optional<std::pair<Window, std::string>> found;
  for (unsigned int i = 0; i < n && !found; ++i) {
    // Starting at depth 2 limits the search to the top-level window and its direct children: at
    // depth 3 a window's title is still read, but its children are not.
    auto title = title_below(display, children[i], 2);
    // The id kept is that of the top-level window, even when the title was found on a child inside
    // a frame.
    if (title && title->rfind("Form text", 0) == 0) found = {{children[i], *title}};
  }
  if (children) XFree(children);
  return found;
}

}  // namespace

ChromiumTarget::ChromiumTarget() {
  // mkdtemp writes the folder's final name over the X's, so this must be a writable array.
  char pattern[] = "/tmp/quillmar-chromium-XXXXXX";
  if (!mkdtemp(pattern)) throw std::runtime_error("mkdtemp failed");
  profile_ = pattern;
  const std::string profile_flag = "--user-data-dir=" + profile_.string();
  const std::string app_flag = std::string("--app=") + kPage;
  std::vector<std::string> args = {"/usr/bin/chromium", "--no-sandbox", "--disable-gpu", "--no-first-run",
                                   "--disable-background-networking", "--disable-component-update", "--disable-sync",
                                   "--password-store=basic", "--window-position=100,100", "--window-size=500,300",
                                   profile_flag, app_flag};
  std::vector<char*> argv;
  // These pointers lead into the strings of `args`, which must stay unchanged until the spawn.
  for (auto& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  const int spawned = posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) throw std::runtime_error("cannot start chromium");
  Display* display = XOpenDisplay(nullptr);
  if (!display) throw std::runtime_error("no display for chromium");
  // 600 tries with 100 ms between them give the browser about a minute.
  for (int i = 0; i < 600 && !window_; ++i) {
    if (auto found = page_window(display)) window_ = static_cast<std::uint32_t>(found->first);
    else std::this_thread::sleep_for(100ms);
  }
  XCloseDisplay(display);
  if (!window_) throw std::runtime_error("chromium showed no window");
}

ChromiumTarget::~ChromiumTarget() {
  if (pid_ > 0) {
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }
  std::error_code ignored;
  // The error code keeps a failed removal from throwing out of the destructor.
  std::filesystem::remove_all(profile_, ignored);
}

std::optional<std::string> ChromiumTarget::title() {
  Display* display = XOpenDisplay(nullptr);
  if (!display) return std::nullopt;
  auto found = page_window(display);
  XCloseDisplay(display);
  if (!found) return std::nullopt;
  return found->second;
}

bool ChromiumTarget::wait_for_text(const std::string& expected, std::chrono::milliseconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < deadline) {
    // Without a page window the title is empty and equals no text, so that look just counts as
    // another try.
    if (title() == "Form text: " + expected) return true;
    std::this_thread::sleep_for(50ms);
  }
  return false;
}

}  // namespace quillmar::fill::testing
