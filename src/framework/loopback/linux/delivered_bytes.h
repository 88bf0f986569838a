#pragma once
// How much of what was written to a TCP socket its peer has taken.
#include <cstdint>
#include <optional>

namespace quillmar::framework {

// The bytes of `socket_fd`'s output the peer has acknowledged so far; none
// when the system cannot tell (not a TCP socket, already closed).
std::optional<std::uint64_t> bytes_delivered(int socket_fd);

}  // namespace quillmar::framework
