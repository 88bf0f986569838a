// The browser shell: every page is a browser tab on loopback, its window label
// taken from its address. Windows cannot be made by the host here, so window
// actions are handed to the pages themselves (open, close, focus).
#include <glib-unix.h>

#include <iostream>

#include "framework/loopback/server.h"
#include "framework/main_loop.h"
#include "framework/relaunch.h"
#include "framework/shells/shells.h"
#include "framework/test_dialog.h"

namespace quillmar::framework {
namespace {

// Keeps no list of windows: a window exists while the server has a page with its label, and
// several tabs may share one label.
class BrowserWindows : public WindowHost {
 public:
  BrowserWindows(LoopbackServer& server, std::string title) : server_(server), title_(std::move(title)) {}

  // True means a main page was told, not that the browser opened anything; without a main page it
  // is false. One page is told, since two tabs labelled main would otherwise open two windows.
  bool create(const WindowSpec& spec) override {
    // The main page opens the new window; the browser decides where it goes.
    return tell_first("main", Json{{"shell", "open"}, {"url", "/" + spec.url}, {"label", spec.label},
                                   {"width", spec.width}, {"height", spec.height}});
  }
  bool exists(const std::string& label) const override {
    bool found = false;
    server_.for_each_page([&](const std::shared_ptr<Page>& page) { found |= page->label() == label; });
    return found;
  }
  // Each label once, in the order the server visits the pages, however many tabs carry it.
  std::vector<std::string> labels() const override {
    std::vector<std::string> out;
    server_.for_each_page([&](const std::shared_ptr<Page>& page) {
      if (std::find(out.begin(), out.end(), page->label()) == out.end()) out.push_back(page->label());
    });
    return out;
  }
  bool request_close(const std::string& label) override { return tell_all(label, Json{{"shell", "close"}}); }
  bool focus(const std::string& label) override { return tell_all(label, Json{{"shell", "focus"}}); }
  // From here to toggle_maximize a tab has nothing to act on, so the answer just says whether the
  // window exists.
  bool show(const std::string& label) override { return exists(label); }
  bool set_always_on_top(const std::string& label, bool) override { return exists(label); }
  bool start_dragging(const std::string& label) override { return exists(label); }
  bool toggle_maximize(const std::string& label) override { return exists(label); }
  Json query(const std::string& label, const std::string& what) const override {
    if (!exists(label)) return nullptr;
    if (what == "title") return title_;
    if (what == "scale_factor") return 1;
    // An "is_" question gets a boolean, never null: "is_visible" gives true, while "is_maximized"
    // or an unknown "is_" name gives false.
    if (what.rfind("is_", 0) == 0) return what == "is_visible" || what == "is_resizable" || what == "is_decorated";
    return nullptr;
  }
  std::optional<Json> dialog(const std::string&, const std::string& kind, const Json&) override {
    // No native dialog here: the page's own answers stand in, or the suite's path.
    return test_dialog_answer(kind, true);
  }

 private:
  bool tell_all(const std::string& label, const Json& message) {
    bool found = false;
    server_.for_each_page([&](const std::shared_ptr<Page>& page) {
      if (page->label() != label) return;
      page->send(message);
      found = true;
    });
    return found;
  }
  bool tell_first(const std::string& label, const Json& message) {
    std::shared_ptr<Page> first;
    server_.for_each_page([&](const std::shared_ptr<Page>& page) {
      if (!first && page->label() == label) first = page;
    });
    if (first) first->send(message);
    return static_cast<bool>(first);
  }

  LoopbackServer& server_;
  std::string title_;
};

// GLib calls this from the main loop rather than inside the signal handler, so ordinary code may
// run. The exit request is reported before the loop is told to quit.
gboolean on_stop_signal(gpointer runtime) {
  static_cast<Runtime*>(runtime)->run_event(RunEvent::ExitRequested);
  quit_main_loop();
  return G_SOURCE_REMOVE;
}

}  // namespace

// The port is taken first: if that fails, 1 is returned before setup has run or a window host is
// set. The host is in place before setup, so setup can already use it.
int run_browser_shell(Runtime& runtime, unsigned port, const SetupHook& setup) {
  LoopbackServer server(runtime, LoopbackServer::Serves::Everything);
  try {
    server.listen(port);
  } catch (const std::exception& e) {
    std::cerr << "quillmar: cannot serve on 127.0.0.1:" << port << ": " << e.what() << std::endl;
    return 1;
  }
  BrowserWindows windows(server, runtime.context().name);
  runtime.set_window_host(&windows);
  keep_address_on_relaunch(server.port(), server.token());
  setup(runtime);
  std::cout << "quillmar serving at " << server.origin() << "/?token=" << server.token() << std::endl;
  g_unix_signal_add(SIGINT, on_stop_signal, &runtime);
  g_unix_signal_add(SIGTERM, on_stop_signal, &runtime);
  run_main_loop();
  // Reported while the window host is still set, so a handler can reach it.
  runtime.run_event(RunEvent::Exit);
  // The runtime outlives the local `windows`, so its pointer is cleared before that object goes.
  runtime.set_window_host(nullptr);
  return 0;
}

}  // namespace quillmar::framework
