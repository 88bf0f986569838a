#pragma once
// One limit on what a page sends as one WebSocket message, whole or split
// into fragments. libsoup 3.2 limits each frame but gathers the fragments of
// a message without limit, so the socket's bytes pass through this filter
// before libsoup reads them.
#include <gio/gio.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>

namespace quillmar::framework {

// Frame by frame, what of a client's byte stream passes: everything until a
// data message's payload would pass `limit` bytes; from then on only control
// frames (close, ping, pong), so that the closing handshake still completes
// while nothing more of any message is kept. Frame headers are read as they
// come; payloads pass without being unmasked or copied anywhere else.
class MessageLimit {
 public:
  explicit MessageLimit(std::uint64_t limit) : limit_(limit) {}

  enum class Outcome {
    Moved,      // `read` bytes of `in` were used, `written` bytes of `out` filled
    NeedInput,  // nothing can pass until more bytes come (a cut frame header)
    NeedSpace,  // nothing fits in `out`
  };
  Outcome filter(std::string_view in, char* out, std::size_t out_size, std::size_t& read, std::size_t& written);

  // True once a message has passed the limit.
  bool exceeded() const { return exceeded_; }

 private:
  std::uint64_t limit_;
  std::uint64_t message_ = 0;    // payload bytes of the message so far
  std::uint64_t remaining_ = 0;  // payload bytes of the current frame still to come
  bool keep_ = true;             // whether the current frame passes
  bool exceeded_ = false;
};

// A stream reading `base` through a MessageLimit of `limit` bytes; pollable
// when `base` is. `on_exceeded` runs once, on the main loop's thread that
// reads the stream, when the first message passes the limit. The stream
// takes its own reference to `base`.
GInputStream* limited_message_input(GInputStream* base, std::uint64_t limit, std::function<void()> on_exceeded);

}  // namespace quillmar::framework
