/*
 * Reads the kernel's TCP_INFO for a socket and returns its count of acknowledged bytes, or nothing
 * when the call fails.
 */
#include "framework/loopback/linux/delivered_bytes.h"

#include <linux/tcp.h>
#include <netinet/in.h>
#include <sys/socket.h>

namespace quillmar::framework {

std::optional<std::uint64_t> bytes_delivered(int socket_fd) {
  tcp_info info{};
  socklen_t size = sizeof info;
  if (socket_fd < 0 || getsockopt(socket_fd, IPPROTO_TCP, TCP_INFO, &info, &size) != 0) return std::nullopt;
  // An older kernel fills in a shorter structure and reports its length in `size`; a field beyond
  // that would only hold the zero set above.
  if (size < offsetof(tcp_info, tcpi_bytes_acked) + sizeof info.tcpi_bytes_acked) return std::nullopt;
  return info.tcpi_bytes_acked;
}

}  // namespace quillmar::framework
