/*
 * Formats the current time in the local time zone into a 64-byte buffer; strftime returns 0 when
 * the text and its terminator do not fit, which gives an empty string.
 */
#include "framework/local_time.h"

#include <ctime>

namespace quillmar::framework {

std::string local_now(const char* format) {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[64];
  const std::size_t length = std::strftime(text, sizeof text, format, &local);
  return std::string(text, length);
}

}  // namespace quillmar::framework
