#include "framework/system_text.h"

#include <cstring>

namespace quillmar::framework {

std::string system_text(int error) {
  char buffer[256];
  // GNU strerror_r returns the text, which may or may not live in `buffer`.
  return strerror_r(error, buffer, sizeof buffer);
}

}  // namespace quillmar::framework
