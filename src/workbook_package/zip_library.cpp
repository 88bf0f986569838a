#include "workbook_package/zip_library.h"

namespace quillmar::workbook_package::libzip {
namespace {

Library load() {
  const auto zip = framework::shared_library::open(QUILLMAR_SONAME_ZIP);
  Library table;
  QUILLMAR_ZIP_FUNCTIONS(QUILLMAR_LIBRARY_FIND)
  return table;
}

}  // namespace

const Library& library() {
  // A failed load throws out of the initialiser, so the next call tries again.
  static const Library loaded = load();
  return loaded;
}

}  // namespace quillmar::workbook_package::libzip
