#include "framework/shells/desktop/webkit_library.h"

namespace quillmar::framework::webkit {
namespace {

Library load() {
  const auto webkit = shared_library::open(QUILLMAR_SONAME_WEBKIT);
  Library table;
  QUILLMAR_WEBKIT_FUNCTIONS(QUILLMAR_LIBRARY_FIND)
  return table;
}

}  // namespace

const Library& library() {
  // A failed load throws out of the initialiser, so the next call tries again.
  static const Library loaded = load();
  return loaded;
}

}  // namespace quillmar::framework::webkit
