// The desktop shell: GTK windows with WebKit web views, pages from the
// quillmar: scheme, and the loopback endpoint serving local media, which the
// web view's media player cannot read from a custom scheme.
#include <gtk/gtk.h>

#include <future>
#include <iostream>
#include <memory>
#include <string>
#include <string_view>

#include "framework/loopback/server.h"
#include "framework/main_loop.h"
#include "framework/shells/desktop/automation.h"
#include "framework/shells/desktop/desktop_windows.h"
#include "framework/shells/desktop/page_scheme.h"
#include "framework/shells/desktop/session_bus.h"
#include "framework/shells/desktop/webkit_library.h"
#include "framework/shells/shells.h"

namespace quillmar::framework {

int run_desktop_shell(Runtime& runtime, const SetupHook& setup, bool allow_automation) {
  desktop::skip_session_bus_autolaunch();
  // The desktop entry is named after the identifier: its id (the name less
  // ".desktop") is the window's application id and the icon's name, and the
  // window class is the application's name, as the entry's StartupWMClass.
  std::string entry_id = runtime.context().identifier;
  if (entry_id.ends_with(".desktop")) entry_id.resize(entry_id.size() - std::string_view(".desktop").size());
  g_set_prgname(entry_id.c_str());
  gdk_set_program_class(runtime.context().name.c_str());
  // WebKitGTK and the libraries it needs load while GTK opens the display.
  auto webkit_opened = std::async(std::launch::async, [] { webkit::library(); });
  if (!gtk_init_check(nullptr, nullptr)) {
    // A display that cannot be opened is no display: the browser shell serves.
    std::cerr << "quillmar: cannot open the display; serving the pages on loopback instead" << std::endl;
    return run_browser_shell(runtime, 0, setup);
  }
  // The pages are dark; the menu bar GTK draws above them should not be light.
  g_object_set(gtk_settings_get_default(), "gtk-application-prefer-dark-theme", TRUE, nullptr);
  gtk_window_set_default_icon_name(entry_id.c_str());
  LoopbackServer media(runtime, LoopbackServer::Serves::MediaOnly);
  try {
    media.listen(0);
  } catch (const std::exception& e) {
    std::cerr << "quillmar: cannot serve local media on 127.0.0.1: " << e.what() << std::endl;
    return 1;
  }
  try {
    webkit_opened.get();
  } catch (const std::exception& e) {
    std::cerr << "quillmar: cannot open WebKitGTK: " << e.what() << std::endl;
    return 1;
  }
  desktop::PageScheme pages(runtime.context(), runtime.app().paths(), media.security_policy(), runtime.bulk_answers());
  {
    desktop::DesktopWindows windows(runtime, pages.web_context(),
                                    desktop::PageIdentity{"", media.origin(), media.token()}, allow_automation);
    std::unique_ptr<desktop::Automation> automation;
    if (allow_automation) {
      automation = std::make_unique<desktop::Automation>(pages.web_context(), windows, runtime.context());
    }
    runtime.set_window_host(&windows);
    // The web processes start and the pages begin to load before the setup
    // hook runs. Nothing a page asks for is answered before the hook is done
    // (requests are taken in only by the main loop, which runs after it), and
    // the catalogue is not read before the work the hook holds its requests
    // for (the launch backup) has ended.
    for (const WindowSpec& spec : runtime.context().windows) windows.open(spec);
    setup(runtime);
    if (!windows.labels().empty()) run_main_loop();
    runtime.set_window_host(nullptr);
  }
  runtime.run_event(RunEvent::Exit);
  return 0;
}

}  // namespace quillmar::framework
