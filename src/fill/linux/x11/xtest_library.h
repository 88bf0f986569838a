#pragma once
// libXtst, opened when Fill first needs the desktop rather than at start.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include "framework/shared_library.h"

namespace quillmar::fill::x11::xtest {

#define QUILLMAR_XTEST_FUNCTIONS(X) \
  X(xtst, XTestFakeKeyEvent)        \
  X(xtst, XTestQueryExtension)

struct Library {
  QUILLMAR_XTEST_FUNCTIONS(QUILLMAR_LIBRARY_MEMBER)
};

// libXtst's functions, opening it on the first call (once, from any thread).
// Throws CommandError with the loader's text when libXtst or one of its
// functions cannot be found.
const Library& library();

}  // namespace quillmar::fill::x11::xtest
