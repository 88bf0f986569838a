/*
 * Splits a WebSocket client's bytes into frame headers and payloads, copies on what the message
 * limit allows, and wraps that filter as a GConverter to sit between a socket's input and its
 * reader. filter can resume at any byte: the payload still to come, the message's size so far and
 * the exceeded flag stay in the object between calls. limited_message_input creates the converter
 * with its state and returns the stream; as the stream is read, the convert callback runs filter
 * and turns its outcome into what GIO expects.
 */
#include "framework/loopback/message_limit.h"

#include <algorithm>
#include <cstring>
#include <optional>

namespace quillmar::framework {
namespace {

struct FrameHeader {
  std::size_t size;      // bytes of the header, masking key included
  std::uint64_t payload; // bytes of payload that follow it
  bool fin;
  bool control;
};

// The header at the start of `bytes`, or nothing while it is not all there.
std::optional<FrameHeader> header_at(std::string_view bytes) {
  if (bytes.size() < 2) return std::nullopt;
  const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(bytes[i]); };
  // A code up to 125 is the payload size itself; 126 and 127 announce a big-endian length of 2 or
  // 8 bytes. A masked frame with code 126 and length bytes 0x01 0x00 has a header of 2 + 2 + 4 = 8
  // bytes and a payload of 256.
  const std::uint8_t length_code = byte(1) & 0x7F;
  const std::size_t extended = length_code == 126 ? 2 : length_code == 127 ? 8 : 0;
  const std::size_t size = 2 + extended + ((byte(1) & 0x80) ? 4 : 0);
  if (bytes.size() < size) return std::nullopt;
  std::uint64_t payload = length_code;
  if (extended) {
    payload = 0;
    for (std::size_t i = 0; i < extended; ++i) payload = (payload << 8) | byte(2 + i);
  }
  return FrameHeader{size, payload, (byte(0) & 0x80) != 0, (byte(0) & 0x08) != 0};
}

}  // namespace

MessageLimit::Outcome MessageLimit::filter(std::string_view in, char* out, std::size_t out_size, std::size_t& read,
                                           std::size_t& written) {
  read = written = 0;
  bool out_full = false;
  while (read < in.size()) {
    if (remaining_ > 0) {
      std::size_t step = static_cast<std::size_t>(std::min<std::uint64_t>(remaining_, in.size() - read));
      // A dropped frame's payload uses up input but needs no room in `out`, so only a kept one is
      // cut to the space left.
      if (keep_) {
        step = std::min(step, out_size - written);
        if (step == 0) {
          out_full = true;
          break;
        }
        std::memcpy(out + written, in.data() + read, step);
        written += step;
      }
      read += step;
      remaining_ -= step;
      continue;
    }
    const auto header = header_at(in.substr(read));
    if (!header) break;
    // Decided first, kept only once the header is taken: a header that does
    // not fit comes again in the next call.
    bool exceeded = exceeded_;
    std::uint64_t message = message_;
    if (!header->control && !exceeded) {
      // message_ never exceeds limit_, so the subtraction cannot wrap, while adding a huge
      // declared payload to the sum could. With a limit of 100, fragments of 60 and 50 bytes fail
      // at the second, as 50 > 40.
      if (header->payload > limit_ - message) {
        exceeded = true;
      } else {
        // The last frame of a message sets the count back for the next one. Control frames do not
        // come here, so a ping between two fragments leaves the count alone.
        message = header->fin ? 0 : message + header->payload;
      }
    }
    const bool keep = header->control || !exceeded;
    if (keep) {
      // A header is passed on whole or not at all, because filter keeps no position inside a
      // header from one call to the next.
      if (out_size - written < header->size) {
        out_full = true;
        break;
      }
      std::memcpy(out + written, in.data() + read, header->size);
      written += header->size;
    }
    exceeded_ = exceeded;
    message_ = message;
    keep_ = keep;
    read += header->size;
    remaining_ = header->payload;
  }
  // Any progress is reported as Moved, even if the loop stopped for lack of room or input; the
  // reason shows in the next call, when nothing can move.
  if (read > 0 || written > 0) return Outcome::Moved;
  return out_full ? Outcome::NeedSpace : Outcome::NeedInput;
}

}  // namespace quillmar::framework

// The filter as a GConverter, so that GConverterInputStream does the
// buffering and stays pollable for libsoup's non-blocking reads.
namespace {

// GObject allocates its instances as plain memory and runs no C++ constructors, so the converter
// holds only a pointer to this; finalize deletes it.
struct LimitState {
  quillmar::framework::MessageLimit limit;
  std::function<void()> on_exceeded;
};

}  // namespace

#define QUILLMAR_TYPE_MESSAGE_LIMIT (quillmar_message_limit_get_type())
G_DECLARE_FINAL_TYPE(QuillmarMessageLimit, quillmar_message_limit, QUILLMAR, MESSAGE_LIMIT, GObject)

struct _QuillmarMessageLimit {
  GObject parent_instance;
  LimitState* state;
};

static void quillmar_message_limit_converter_init(GConverterIface* iface);

G_DEFINE_TYPE_WITH_CODE(QuillmarMessageLimit, quillmar_message_limit, G_TYPE_OBJECT,
                        G_IMPLEMENT_INTERFACE(G_TYPE_CONVERTER, quillmar_message_limit_converter_init))

static void quillmar_message_limit_finalize(GObject* object) {
  delete QUILLMAR_MESSAGE_LIMIT(object)->state;
  G_OBJECT_CLASS(quillmar_message_limit_parent_class)->finalize(object);
}

static void quillmar_message_limit_class_init(QuillmarMessageLimitClass* klass) {
  G_OBJECT_CLASS(klass)->finalize = quillmar_message_limit_finalize;
}

static void quillmar_message_limit_init(QuillmarMessageLimit* self) { self->state = nullptr; }

static GConverterResult quillmar_message_limit_convert(GConverter* converter, const void* inbuf, gsize inbuf_size,
                                                       void* outbuf, gsize outbuf_size, GConverterFlags flags,
                                                       gsize* bytes_read, gsize* bytes_written, GError** error) {
  using quillmar::framework::MessageLimit;
  LimitState& state = *QUILLMAR_MESSAGE_LIMIT(converter)->state;
  const bool exceeded_before = state.limit.exceeded();
  std::size_t read = 0, written = 0;
  const MessageLimit::Outcome outcome =
      state.limit.filter(std::string_view(static_cast<const char*>(inbuf), inbuf_size), static_cast<char*>(outbuf),
                         outbuf_size, read, written);
  // The flag is never cleared, so comparing it before and after finds the one call in which the
  // limit is first passed. The callback runs inside the reader's own read.
  if (!exceeded_before && state.limit.exceeded() && state.on_exceeded) state.on_exceeded();
  *bytes_read = read;
  *bytes_written = written;
  switch (outcome) {
    case MessageLimit::Outcome::Moved: return G_CONVERTER_CONVERTED;
    case MessageLimit::Outcome::NeedSpace:
      // GConverterInputStream answers this error by trying again with a larger buffer; a header
      // needs at most 14 bytes.
      g_set_error_literal(error, G_IO_ERROR, G_IO_ERROR_NO_SPACE, "no room for a frame header");
      return G_CONVERTER_ERROR;
    case MessageLimit::Outcome::NeedInput: break;
  }
  // The peer has gone: a cut frame at the end is nothing to pass on.
  if (flags & G_CONVERTER_INPUT_AT_END) {
    *bytes_read = inbuf_size;
    return G_CONVERTER_FINISHED;
  }
  // This error makes the converter stream read more from its base and call again with the uncut
  // bytes.
  g_set_error_literal(error, G_IO_ERROR, G_IO_ERROR_PARTIAL_INPUT, "a frame header is not complete yet");
  return G_CONVERTER_ERROR;
}

static void quillmar_message_limit_reset(GConverter*) {}

static void quillmar_message_limit_converter_init(GConverterIface* iface) {
  iface->convert = quillmar_message_limit_convert;
  iface->reset = quillmar_message_limit_reset;
}

namespace quillmar::framework {

GInputStream* limited_message_input(GInputStream* base, std::uint64_t limit, std::function<void()> on_exceeded) {
  auto* converter = QUILLMAR_MESSAGE_LIMIT(g_object_new(QUILLMAR_TYPE_MESSAGE_LIMIT, nullptr));
  // The state must be set before the stream is read, since the convert callback uses it without a
  // check.
  converter->state = new LimitState{MessageLimit(limit), std::move(on_exceeded)};
  GInputStream* stream = g_converter_input_stream_new(base, G_CONVERTER(converter));
  // The stream keeps its own reference, so the converter and its state now live as long as the
  // stream.
  g_object_unref(converter);
  return stream;
}

}  // namespace quillmar::framework
