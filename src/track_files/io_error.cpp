#include "track_files/io_error.h"

#include <cstring>

namespace quillmar::track_files {

std::string io_error_text(int error) {
  char buffer[256];
  // GNU strerror_r returns the text, which may or may not live in `buffer`.
  const char* text = strerror_r(error, buffer, sizeof buffer);
  return std::string(text) + " (os error " + std::to_string(error) + ")";
}

}  // namespace quillmar::track_files
