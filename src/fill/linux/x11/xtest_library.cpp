#include "fill/linux/x11/xtest_library.h"

namespace quillmar::fill::x11::xtest {
namespace {

Library load() {
  const auto xtst = framework::shared_library::open(QUILLMAR_SONAME_XTST);
  Library table;
  QUILLMAR_XTEST_FUNCTIONS(QUILLMAR_LIBRARY_FIND)
  return table;
}

}  // namespace

const Library& library() {
  // A failed load throws out of the initialiser, so the next call tries again.
  static const Library loaded = load();
  return loaded;
}

}  // namespace quillmar::fill::x11::xtest
