#pragma once
// libzip, opened when the first workbook is read.
#include <zip.h>

#include "framework/shared_library.h"

namespace quillmar::workbook_package::libzip {

#define QUILLMAR_ZIP_FUNCTIONS(X)       \
  X(zip, zip_discard)                   \
  X(zip, zip_error_code_zip)            \
  X(zip, zip_error_fini)                \
  X(zip, zip_error_init)                \
  X(zip, zip_error_init_with_code)      \
  X(zip, zip_error_strerror)            \
  X(zip, zip_fclose)                    \
  X(zip, zip_fdopen)                    \
  X(zip, zip_file_strerror)             \
  X(zip, zip_fopen)                     \
  X(zip, zip_fread)                     \
  X(zip, zip_get_name)                  \
  X(zip, zip_get_num_entries)           \
  X(zip, zip_open_from_source)          \
  X(zip, zip_source_buffer_create)      \
  X(zip, zip_source_free)               \
  X(zip, zip_strerror)

struct Library {
  QUILLMAR_ZIP_FUNCTIONS(QUILLMAR_LIBRARY_MEMBER)
};

// libzip's functions, opening it on the first call (once, from any thread).
// Throws CommandError with the loader's text when libzip or one of its
// functions cannot be found.
const Library& library();

}  // namespace quillmar::workbook_package::libzip
