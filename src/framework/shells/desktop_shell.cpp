#include <iostream>

#include "framework/shells/shells.h"

namespace quillmar::framework {

int run_desktop_shell(Runtime& runtime, const SetupHook& setup) {
  std::cerr << "quillmar: the desktop shell is not built yet; starting the browser shell" << std::endl;
  return run_browser_shell(runtime, 0, setup);
}

}  // namespace quillmar::framework
