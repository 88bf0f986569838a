#include "framework/curl_library.h"

#include "framework/command.h"

namespace quillmar::framework::curl {
namespace {

Library load() {
  const auto curl = shared_library::open(QUILLMAR_SONAME_CURL);
  Library table;
  QUILLMAR_CURL_FUNCTIONS(QUILLMAR_LIBRARY_FIND)
  if (table.curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) throw CommandError("couldn’t start the HTTP client");
  return table;
}

}  // namespace

const Library& library() {
  // A failed load throws out of the initialiser, so the next call tries again.
  static const Library loaded = load();
  return loaded;
}

}  // namespace quillmar::framework::curl
