#pragma once
// Whether this process has loaded a shared object, for the libraries the
// program opens only at their first use.
#include <link.h>

#include <string_view>

namespace quillmar::testing {

// True when a loaded object's file name contains `name` ("libcurl.so").
inline bool library_loaded(std::string_view name) {
  return dl_iterate_phdr(
             +[](dl_phdr_info* info, size_t, void* wanted) {
               const std::string_view file = info->dlpi_name ? info->dlpi_name : "";
               return file.find(*static_cast<std::string_view*>(wanted)) != std::string_view::npos ? 1 : 0;
             },
             &name) != 0;
}

}  // namespace quillmar::testing
