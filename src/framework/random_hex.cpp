/*
 * Draws bytes from the kernel and spells them as hex.
 */
#include "framework/random_hex.h"

#include <sys/random.h>

#include <stdexcept>
#include <vector>

namespace quillmar::framework {

std::string random_hex(std::size_t bytes) {
  std::vector<unsigned char> drawn(bytes);
  // A short draw fails too, so no undrawn zero bytes reach the text.
  if (getrandom(drawn.data(), bytes, 0) != static_cast<ssize_t>(bytes)) {
    throw std::runtime_error("the system has no randomness to give");
  }
  static const char* hex = "0123456789abcdef";
  std::string text;
  text.reserve(2 * bytes);
  for (unsigned char b : drawn) {
    // High half first: byte 0xa3 gives "a3".
    text += hex[b >> 4];
    text += hex[b & 15];
  }
  return text;
}

}  // namespace quillmar::framework
