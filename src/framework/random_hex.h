#pragma once
// Secrets and unguessable names: bytes from the system's randomness as hex.
#include <cstddef>
#include <string>

namespace quillmar::framework {

// `bytes` random bytes as 2 x `bytes` lowercase hex digits. Throws
// std::runtime_error when the system has no randomness to give.
std::string random_hex(std::size_t bytes);

}  // namespace quillmar::framework
