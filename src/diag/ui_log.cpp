/*
 * Cuts a message by counting characters instead of bytes: 600 two-byte letters pass whole, as 1200
 * bytes, and a 601st is dropped.
 */
#include "diag/ui_log.h"

namespace quillmar::diag {

std::string ui_log_line(std::string_view message) {
  constexpr size_t kMaxCharacters = 600;
  size_t characters = 0, end = 0;
  while (end < message.size() && characters < kMaxCharacters) {
    ++end;
    while (end < message.size() && (static_cast<unsigned char>(message[end]) & 0xC0) == 0x80) ++end;
    ++characters;
  }
  return "ui: " + std::string(message.substr(0, end));
}

}  // namespace quillmar::diag
