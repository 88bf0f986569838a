// The framework's own commands that pages reach as "plugin:NAME|COMMAND":
// app identity, events between pages, windows, the opener and dialogs. Each
// runs only when the permission set grants it (checked by the runtime).
#include <string>

#include "framework/opener.h"
#include "framework/runtime.h"
#include "framework/version.h"

namespace quillmar::framework {
namespace {

// Fetches the host on each call, not at registration, so the commands can be registered while
// there is no host; a call made then ends in CommandError.
WindowHost& windows_of(Runtime& runtime) {
  if (!runtime.window_host()) throw CommandError("no window host");
  return *runtime.window_host();
}

// Window commands act on the calling window unless they name another.
std::string target_label(Args& args) {
  if (auto label = args.optional_text("label")) return *label;
  return args.window();
}

// Turns a false from the host into a CommandError with the label, so the page's call fails instead
// of answering null.
void require(bool done, const std::string& label) {
  if (!done) throw CommandError("window not found: " + label);
}

// A default stands in only when its key is absent: a key that is present with the wrong type, null
// included, makes value() throw. Numbers do convert, so a width of 800.5 becomes 800.
WindowSpec spec_from(const Json& options) {
  WindowSpec spec;
  spec.label = options.value("label", "");
  spec.url = options.value("url", "index.html");
  spec.title = options.value("title", "");
  spec.width = options.value("width", 800);
  spec.height = options.value("height", 600);
  spec.min_width = options.value("minWidth", 0);
  spec.min_height = options.value("minHeight", 0);
  spec.center = options.value("center", false);
  spec.resizable = options.value("resizable", true);
  spec.decorations = options.value("decorations", true);
  spec.always_on_top = options.value("alwaysOnTop", false);
  spec.visible = options.value("visible", true);
  spec.focus = options.value("focus", true);
  spec.background = options.value("backgroundColor", "");
  return spec;
}

void add_app_commands(Runtime& runtime) {
  auto& table = runtime.framework_commands();
  const Context& context = runtime.context();
  table.add("plugin:app|name", Runs::Main, [&context](Args&) { return Json(context.name); });
  table.add("plugin:app|version", Runs::Main, [&context](Args&) { return Json(context.version); });
  table.add("plugin:app|identifier", Runs::Main, [&context](Args&) { return Json(context.identifier); });
  table.add("plugin:app|framework_version", Runs::Main, [](Args&) { return Json(kFrameworkVersion); });
  table.add("plugin:app|bundle_type", Runs::Main, [](Args&) { return Json(nullptr); });
  table.add("plugin:app|supports_multiple_windows", Runs::Main, [](Args&) { return Json(true); });
}

// A listener is tied to the page that asked for it: listen answers what add_listener returns, and
// unlisten passes the page's eventId on together with the calling page.
void add_event_commands(Runtime& runtime) {
  auto& table = runtime.framework_commands();
  table.add("plugin:event|listen", Runs::Main, [&runtime](Args& args) {
    return Json(runtime.add_listener(args.page(), args.text("event"), args.optional_text("target")));
  });
  table.add("plugin:event|unlisten", Runs::Main, [&runtime](Args& args) {
    runtime.remove_listener(args.page(), args.count("eventId"));
    return Json(nullptr);
  });
  table.add("plugin:event|emit", Runs::Main, [&runtime](Args& args) {
    runtime.emit(std::nullopt, args.text("event"), args.raw("payload"));
    return Json(nullptr);
  });
  table.add("plugin:event|emit_to", Runs::Main, [&runtime](Args& args) {
    runtime.emit(args.text("target"), args.text("event"), args.raw("payload"));
    return Json(nullptr);
  });
}

void add_window_commands(Runtime& runtime) {
  auto& table = runtime.framework_commands();
  using Action = bool (WindowHost::*)(const std::string&);
  // These actions share one signature, so a single handler can serve them all through a member
  // pointer. set_always_on_top takes a flag as well and is registered by itself below.
  const std::pair<const char*, Action> actions[] = {
      {"plugin:window|close", &WindowHost::request_close},
      {"plugin:window|set_focus", &WindowHost::focus},
      {"plugin:window|show", &WindowHost::show},
      {"plugin:window|start_dragging", &WindowHost::start_dragging},
      {"plugin:window|toggle_maximize", &WindowHost::toggle_maximize},
      {"plugin:window|internal_toggle_maximize", &WindowHost::toggle_maximize},
  };
  for (const auto& [name, action] : actions) {
    // The pointer is copied into the handler because the array is gone once this function returns;
    // the renaming capture is there because C++17 does not let a lambda capture a structured
    // binding by name.
    table.add(name, Runs::Main, [&runtime, action = action](Args& args) {
      const auto label = target_label(args);
      require((windows_of(runtime).*action)(label), label);
      return Json(nullptr);
    });
  }
  table.add("plugin:window|set_always_on_top", Runs::Main, [&runtime](Args& args) {
    const auto label = target_label(args);
    require(windows_of(runtime).set_always_on_top(label, args.flag("value")), label);
    return Json(nullptr);
  });
  table.add("plugin:window|get_all_windows", Runs::Main,
            [&runtime](Args&) { return Json(windows_of(runtime).labels()); });
  for (const char* query : {"inner_size", "outer_size", "inner_position", "outer_position", "is_maximized",
                            "is_fullscreen", "is_focused", "is_visible", "is_minimized", "is_always_on_top",
                            "is_resizable", "is_decorated", "scale_factor", "title", "theme"}) {
    // The handler owns the bare name and passes it to query, so plugin:window|title asks the host
    // for "title". The host's answer goes to the page with no require step.
    table.add(std::string("plugin:window|") + query, Runs::Main, [&runtime, what = std::string(query)](Args& args) {
      return windows_of(runtime).query(target_label(args), what);
    });
  }
  table.add("plugin:webview|create_webview_window", Runs::Main, [&runtime](Args& args) {
    WindowSpec spec = spec_from(args.object("options"));
    // Both checks come before create: the label must be one the context knows, and not one the
    // host already has. Options without a label give an empty one, which goes through the same
    // lookup.
    if (!runtime.context().is_window_label(spec.label)) throw CommandError("no window is labelled `" + spec.label + "`");
    if (windows_of(runtime).exists(spec.label)) throw CommandError("a window with label `" + spec.label + "` already exists");
    require(windows_of(runtime).create(spec), spec.label);
    return Json(nullptr);
  });
}

void add_opener_commands(Runtime& runtime) {
  auto& table = runtime.framework_commands();
  const Context& context = runtime.context();
  table.add("plugin:opener|open_url", Runs::Main, [&context](Args& args) {
    const auto url = args.text("url");
    // The scope check has to come before open_url, since the throw is what keeps a URL outside the
    // scope from reaching the opener.
    if (!context.url_in_scope(url)) throw CommandError("Not allowed to open url " + url);
    opener::open_url(url);
    return Json(nullptr);
  });
  table.add("plugin:opener|reveal_item_in_dir", Runs::Main, [](Args& args) {
    opener::reveal(args.path("path"));
    return Json(nullptr);
  });
}

void add_dialog_commands(Runtime& runtime) {
  auto& table = runtime.framework_commands();
  for (const char* kind : {"open", "save", "message"}) {
    table.add(std::string("plugin:dialog|") + kind, Runs::Main, [&runtime, kind = std::string(kind)](Args& args) {
      // The dialog goes with the calling window; unlike the window commands, no label argument is
      // read. An empty answer becomes an error, while a JSON null inside it would go back to the
      // page as a result.
      auto answer = windows_of(runtime).dialog(args.window(), kind, args.raw("options"));
      if (!answer) throw CommandError("dialogs are not available in this window");
      return *answer;
    });
  }
}

}  // namespace

// Handlers registered here hold references to the runtime or its context, so the runtime must
// outlive its command table.
void register_framework_commands(Runtime& runtime) {
  add_app_commands(runtime);
  add_event_commands(runtime);
  add_window_commands(runtime);
  add_opener_commands(runtime);
  add_dialog_commands(runtime);
  add_menu_commands(runtime);
}

}  // namespace quillmar::framework
