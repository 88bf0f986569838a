#pragma once
// The updater's HTTP GET: redirects followed by hand so that every address
// on the way passes the service-address rule, bodies streamed to the caller.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace quillmar::framework::updater {

struct HttpHead {
  long status = 0;
  // The Content-Length header when it is a plain decimal number (at most one
  // leading "+"), else none.
  std::optional<std::uint64_t> total;
};

struct HttpRequest {
  std::string url;
  std::string accept;
  long timeout_seconds = 0;  // the whole exchange; 0 for none (downloads stall out instead)
};

// Fetches `request.url`. `on_head` runs once with the final answer's status
// and length; `on_chunk` then receives the body in pieces. Throws
// CommandError with the transport's text (no connection, a stalled or cut
// download), "refused to follow the update service to {address}" for a
// redirect off the allowed addresses, or whatever the callbacks throw.
void http_get(const HttpRequest& request, const std::function<void(const HttpHead&)>& on_head,
              const std::function<void(std::string_view)>& on_chunk);

}  // namespace quillmar::framework::updater
