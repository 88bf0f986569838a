#pragma once
// Shared libraries opened at their first use rather than at start: a library
// linked to the program is loaded, with every library it needs, before the
// first window, though most starts never call it.
//
// A concern lists its functions as X(library, name), where `library` names a
// local Opened in the function that fills the table:
//   Table table;
//   const Opened curl = open(SONAME);
//   FUNCTIONS(QUILLMAR_LIBRARY_FIND)
// and declares the table's members with FUNCTIONS(QUILLMAR_LIBRARY_MEMBER).

namespace quillmar::framework::shared_library {

struct Opened {
  void* handle;
  const char* soname;
};

// Opens the library `soname` for the rest of the program's life (nothing
// closes it). Throws CommandError with the loader's text, which names the
// file, when it or a library it needs cannot be found.
Opened open(const char* soname);

// The address of the function `name` in `library`. Throws CommandError
// "{soname} has no {name}" when the library lacks it.
void* find(const Opened& library, const char* name);

}  // namespace quillmar::framework::shared_library

#define QUILLMAR_LIBRARY_MEMBER(library, name) decltype(&::name) name = nullptr;
#define QUILLMAR_LIBRARY_FIND(library, name) \
  table.name = reinterpret_cast<decltype(table.name)>(::quillmar::framework::shared_library::find(library, #name));
