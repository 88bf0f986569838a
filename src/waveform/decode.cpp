#include "waveform/decode.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <memory>
#include <mutex>

#include "ffmpeg/library.h"
#include "framework/command.h"
#include "framework/regular_file.h"
#include "framework/system_text.h"
#include "framework/utf8.h"


namespace quillmar::waveform {
namespace {
// FFmpeg, loaded at the first use.
const ffmpeg::Library& av() { return ffmpeg::library(); }


constexpr int kReadAhead = 65536;
constexpr std::uint64_t kPointsWanted = 4000;
constexpr std::uint64_t kFramesPerPointUnknownLength = 256;

std::string av_text(int error) {
  char text[AV_ERROR_MAX_STRING_SIZE] = {};
  av().av_strerror(error, text, sizeof text);
  return text;
}

[[noreturn]] void fail(const std::string& text) { throw framework::CommandError(text); }

[[noreturn]] void unsupported(int error) { fail("unsupported: " + av_text(error)); }

// The open audio file that FFmpeg reads through our own I/O, so that opening
// it fails with the system's text and a hostile file can open nothing else.
class FileSource {
 public:
  // Throws CommandError when `file` cannot be opened or is not a regular file.
  explicit FileSource(const std::filesystem::path& file) : file_(file) {}

  static int read(void* opaque, std::uint8_t* buffer, int size) {
    const int fd = static_cast<FileSource*>(opaque)->file_.fd();
    for (;;) {
      const ssize_t got = ::read(fd, buffer, static_cast<std::size_t>(size));
      if (got > 0) return static_cast<int>(got);
      if (got == 0) return AVERROR_EOF;
      if (errno != EINTR) return AVERROR(errno);
    }
  }

  static std::int64_t seek(void* opaque, std::int64_t offset, int whence) {
    const int fd = static_cast<FileSource*>(opaque)->file_.fd();
    if (whence & AVSEEK_SIZE) {
      struct stat info {};
      return ::fstat(fd, &info) == 0 ? info.st_size : AVERROR(errno);
    }
    const off_t at = ::lseek(fd, offset, whence & ~AVSEEK_FORCE);
    return at < 0 ? AVERROR(errno) : at;
  }

 private:
  framework::RegularFile file_;
};

// Playlists and references inside a file would make the demuxer open other
// files or addresses named by the file's content; refuse them all.
int refuse_nested_open(AVFormatContext*, AVIOContext**, const char*, int, AVDictionary**) { return AVERROR(EPERM); }

struct IoDeleter {
  void operator()(AVIOContext* io) const {
    if (io) av().av_freep(&io->buffer);
    av().avio_context_free(&io);
  }
};
struct FormatDeleter {
  void operator()(AVFormatContext* format) const { av().avformat_close_input(&format); }
};
struct CodecDeleter {
  void operator()(AVCodecContext* codec) const { av().avcodec_free_context(&codec); }
};
struct PacketDeleter {
  void operator()(AVPacket* packet) const { av().av_packet_free(&packet); }
};
struct FrameDeleter {
  void operator()(AVFrame* frame) const { av().av_frame_free(&frame); }
};
struct SwrDeleter {
  void operator()(SwrContext* swr) const { av().swr_free(&swr); }
};

// Feeds decoded frames to the collector as floats: float frames as they are,
// every other sample format through libswresample's standard conversion.
class FrameReader {
 public:
  explicit FrameReader(PointCollector& points) : points_(points) {}
  ~FrameReader() { av().av_channel_layout_uninit(&layout_); }
  FrameReader(const FrameReader&) = delete;
  FrameReader& operator=(const FrameReader&) = delete;

  // 0, or the converter's error.
  int add(const AVFrame& frame) {
    const int channels = frame.ch_layout.nb_channels;
    if (channels < 1 || frame.nb_samples < 1) return 0;
    const auto frames = static_cast<std::size_t>(frame.nb_samples);
    const auto width = static_cast<std::size_t>(channels);
    switch (frame.format) {
      case AV_SAMPLE_FMT_FLT: {
        const auto* samples = reinterpret_cast<const float*>(frame.data[0]);
        points_.add(frames, width, [&](std::size_t i, std::size_t c) { return samples[i * width + c]; });
        return 0;
      }
      case AV_SAMPLE_FMT_FLTP: {
        const auto* const* planes = reinterpret_cast<const float* const*>(frame.extended_data);
        points_.add(frames, width, [&](std::size_t i, std::size_t c) { return planes[c][i]; });
        return 0;
      }
      default:
        return add_converted(frame, frames, width);
    }
  }

 private:
  int add_converted(const AVFrame& frame, std::size_t frames, std::size_t width) {
    if (const int error = configure(frame); error < 0) return error;
    converted_.resize(frames * width);
    auto* out = reinterpret_cast<std::uint8_t*>(converted_.data());
    const int done = av().swr_convert(swr_.get(), &out, frame.nb_samples,
                                 const_cast<const std::uint8_t**>(frame.extended_data), frame.nb_samples);
    if (done < 0) return done;
    const float* samples = converted_.data();
    points_.add(static_cast<std::size_t>(done), width,
                [&](std::size_t i, std::size_t c) { return samples[i * width + c]; });
    return 0;
  }

  // A converter for this frame's format and channels, kept while they last.
  int configure(const AVFrame& frame) {
    if (swr_ && frame.format == format_ && av().av_channel_layout_compare(&frame.ch_layout, &layout_) == 0) return 0;
    swr_.reset();
    av().av_channel_layout_uninit(&layout_);
    if (const int error = av().av_channel_layout_copy(&layout_, &frame.ch_layout); error < 0) return error;
    format_ = frame.format;
    // Only the sample format changes; any rate, the same on both sides.
    constexpr int kRate = 48000;
    SwrContext* swr = nullptr;
    int error = av().swr_alloc_set_opts2(&swr, &layout_, AV_SAMPLE_FMT_FLT, kRate, &layout_,
                                    static_cast<AVSampleFormat>(format_), kRate, 0, nullptr);
    swr_.reset(swr);
    if (error >= 0) error = av().swr_init(swr);
    if (error < 0) swr_.reset();
    return error;
  }

  PointCollector& points_;
  std::unique_ptr<SwrContext, SwrDeleter> swr_;
  int format_ = AV_SAMPLE_FMT_NONE;
  AVChannelLayout layout_{};
  std::vector<float> converted_;
};

// "hint.EXT" when the file's extension is valid text, so the probe can weigh
// it; otherwise no name at all.
std::string probe_name(const std::filesystem::path& file) {
  const std::string extension = file.extension().string();
  if (extension.size() < 2 || !framework::utf8::is_valid(extension)) return "";
  return "hint" + extension;
}

std::uint64_t frames_per_point(const AVStream& stream) {
  const int rate = stream.codecpar->sample_rate;
  if (stream.duration == AV_NOPTS_VALUE || stream.duration <= 0 || rate <= 0) return kFramesPerPointUnknownLength;
  const std::int64_t frames = av().av_rescale_q(stream.duration, stream.time_base, AVRational{1, rate});
  return std::max<std::uint64_t>(1, static_cast<std::uint64_t>(std::max<std::int64_t>(frames, 0)) / kPointsWanted);
}

// The first track with a codec, or -1.
int first_audio_track(const AVFormatContext& format) {
  for (unsigned i = 0; i < format.nb_streams; ++i) {
    const AVCodecParameters& codec = *format.streams[i]->codecpar;
    if (codec.codec_type == AVMEDIA_TYPE_AUDIO && codec.codec_id != AV_CODEC_ID_NONE) return static_cast<int>(i);
  }
  return -1;
}

// Takes every frame the decoder holds. 0 when it wants more input; otherwise
// the decoder's (or the converter's) error, AVERROR_EOF once drained at the end.
int drain(AVCodecContext& decoder, AVFrame& frame, FrameReader& reader) {
  for (;;) {
    const int received = av().avcodec_receive_frame(&decoder, &frame);
    if (received == AVERROR(EAGAIN)) return 0;
    if (received < 0) return received;
    const int added = reader.add(frame);
    av().av_frame_unref(&frame);
    if (added < 0) return added;
  }
}

enum class Next { Go, Stop };

// Damaged data skips the packet, the end of the file ends the stream, any
// other error fails the request.
Next after_decode(int result) {
  if (result >= 0 || result == AVERROR_INVALIDDATA) return Next::Go;
  if (result == AVERROR_EOF) return Next::Stop;
  fail(av_text(result));
}

}  // namespace

Peaks decode_peaks(const std::filesystem::path& file) {
  static std::once_flag quiet;
  std::call_once(quiet, [] { av().av_log_set_level(AV_LOG_QUIET); });

  FileSource source(file);

  auto* buffer = static_cast<std::uint8_t*>(av().av_malloc(kReadAhead));
  if (!buffer) fail(av_text(AVERROR(ENOMEM)));
  std::unique_ptr<AVIOContext, IoDeleter> io(
      av().avio_alloc_context(buffer, kReadAhead, 0, &source, &FileSource::read, nullptr, &FileSource::seek));
  if (!io) {
    av().av_free(buffer);
    fail(av_text(AVERROR(ENOMEM)));
  }

  AVFormatContext* opened = av().avformat_alloc_context();
  if (!opened) fail(av_text(AVERROR(ENOMEM)));
  opened->pb = io.get();
  opened->flags |= AVFMT_FLAG_CUSTOM_IO;
  opened->io_open = refuse_nested_open;
  // On failure avformat_open_input frees the context itself.
  if (const int error = av().avformat_open_input(&opened, probe_name(file).c_str(), nullptr, nullptr); error < 0) {
    unsupported(error);
  }
  std::unique_ptr<AVFormatContext, FormatDeleter> format(opened);
  if (const int error = av().avformat_find_stream_info(format.get(), nullptr); error < 0) unsupported(error);

  const int track = first_audio_track(*format);
  if (track < 0) fail("no audio in the file");
  for (unsigned i = 0; i < format->nb_streams; ++i) {
    if (static_cast<int>(i) != track) format->streams[i]->discard = AVDISCARD_ALL;
  }
  const AVStream& stream = *format->streams[track];

  const AVCodec* codec = av().avcodec_find_decoder(stream.codecpar->codec_id);
  if (!codec) unsupported(AVERROR_DECODER_NOT_FOUND);
  std::unique_ptr<AVCodecContext, CodecDeleter> decoder(av().avcodec_alloc_context3(codec));
  if (!decoder) fail(av_text(AVERROR(ENOMEM)));
  if (const int error = av().avcodec_parameters_to_context(decoder.get(), stream.codecpar); error < 0) {
    unsupported(error);
  }
  decoder->pkt_timebase = stream.time_base;
  if (const int error = av().avcodec_open2(decoder.get(), codec, nullptr); error < 0) unsupported(error);

  std::unique_ptr<AVPacket, PacketDeleter> packet(av().av_packet_alloc());
  std::unique_ptr<AVFrame, FrameDeleter> frame(av().av_frame_alloc());
  if (!packet || !frame) fail(av_text(AVERROR(ENOMEM)));

  PointCollector points(frames_per_point(stream));
  FrameReader reader(points);
  for (;;) {
    const int read = av().av_read_frame(format.get(), packet.get());
    if (read == AVERROR_EOF) break;
    if (read < 0) fail(av_text(read));
    if (packet->stream_index != track) {
      av().av_packet_unref(packet.get());
      continue;
    }
    const int sent = av().avcodec_send_packet(decoder.get(), packet.get());
    av().av_packet_unref(packet.get());
    auto next = after_decode(sent);
    if (sent >= 0) next = after_decode(drain(*decoder, *frame, reader));
    if (next == Next::Stop) break;
  }
  // Frames the decoder still holds back.
  if (av().avcodec_send_packet(decoder.get(), nullptr) >= 0) {
    after_decode(drain(*decoder, *frame, reader));
  }

  const std::vector<Point> collected = points.finish();
  if (collected.empty()) fail("no sound in the file");
  return buckets_from_points(collected);
}

}  // namespace quillmar::waveform
