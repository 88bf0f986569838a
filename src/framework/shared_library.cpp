/*
 * Wraps dlopen and dlsym so that a null result becomes a CommandError.
 */
#include "framework/shared_library.h"

#include <dlfcn.h>

#include <string>

#include "framework/command.h"

namespace quillmar::framework::shared_library {

Opened open(const char* soname) {
  // RTLD_NOW resolves the undefined functions here, so a broken library fails at opening, not at a
  // later call.
  void* handle = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
  if (!handle) throw CommandError(dlerror());
  return {handle, soname};
}

void* find(const Opened& library, const char* name) {
  void* found = dlsym(library.handle, name);
  if (!found) throw CommandError(std::string(library.soname) + " has no " + name);
  return found;
}

}  // namespace quillmar::framework::shared_library
