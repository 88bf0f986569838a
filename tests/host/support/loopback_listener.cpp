/*
 * Opens a TCP socket that only this machine can reach and hands its descriptor and port to the
 * caller, who must close it.
 */
#include "support/loopback_listener.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace quillmar::testing {

LoopbackListener listen_on_loopback(const std::string& what) {
  LoopbackListener listener;
  listener.fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t size = sizeof address;
  // The port is still 0, so bind picks a free one and getsockname writes it back into address.
  if (listener.fd < 0 || ::bind(listener.fd, reinterpret_cast<sockaddr*>(&address), size) != 0 ||
      ::listen(listener.fd, 8) != 0 || ::getsockname(listener.fd, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
    if (listener.fd >= 0) ::close(listener.fd);
    throw std::runtime_error(what + " cannot listen");
  }
  listener.port = ntohs(address.sin_port);
  return listener;
}

}  // namespace quillmar::testing
