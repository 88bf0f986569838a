#include "framework/updater/sodium_library.h"

#include "framework/command.h"

namespace quillmar::framework::updater::sodium {
namespace {

Library load() {
  const auto sodium = shared_library::open(QUILLMAR_SONAME_SODIUM);
  Library table;
  QUILLMAR_SODIUM_FUNCTIONS(QUILLMAR_LIBRARY_FIND)
  if (table.sodium_init() < 0) throw CommandError("the signature checker couldn’t start");
  return table;
}

}  // namespace

const Library& library() {
  // A failed load throws out of the initialiser, so the next call tries again.
  static const Library loaded = load();
  return loaded;
}

}  // namespace quillmar::framework::updater::sodium
