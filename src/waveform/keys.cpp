/*
 * Hashes a path, alone or with size and time, into a fixed-length name, so equal input finds the
 * same cache entry again.
 */
#include "waveform/keys.h"

#include <openssl/sha.h>

namespace quillmar::waveform {
namespace {

std::string short_digest(const std::string& text) {
  unsigned char digest[SHA256_DIGEST_LENGTH];
  SHA256(reinterpret_cast<const unsigned char*>(text.data()), text.size(), digest);
  static constexpr char kHex[] = "0123456789abcdef";
  std::string key;
  for (int i = 0; i < 16; ++i) {
    // High half first, so the byte 0xA7 gives "a7"; 16 bytes make 32 digits.
    key += kHex[digest[i] >> 4];
    key += kHex[digest[i] & 0xF];
  }
  return key;
}

}  // namespace

std::string path_key(const std::string& path_text) { return short_digest(path_text); }

std::string content_key(const std::string& path_text, std::uint64_t size, std::uint64_t modified_ns) {
  // The line breaks keep size 1, time 23 apart from size 12, time 3.
  return short_digest(path_text + "\n" + std::to_string(size) + "\n" + std::to_string(modified_ns));
}

}  // namespace quillmar::waveform
