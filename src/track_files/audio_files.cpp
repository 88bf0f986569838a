#include "track_files/audio_files.h"

#include <sys/stat.h>


#include "ffmpeg/library.h"
#include "framework/command.h"
#include "framework/regular_file.h"
#include "track_files/platform.h"

namespace quillmar::track_files {
namespace {
// FFmpeg, loaded at the first use.
const ffmpeg::Library& av() { return ffmpeg::library(); }


// Demuxers of the formats the catalogue links; anything else (playlists,
// concatenation scripts, images) is refused before it can open more inputs.
constexpr const char* kFormats = "mp3,wav,w64,flac,aiff,mov,ogg";

class OpenedFile {
 public:
  explicit OpenedFile(const std::string& path) {
    AVDictionary* options = nullptr;
    av().av_dict_set(&options, "protocol_whitelist", "file", 0);
    av().av_dict_set(&options, "format_whitelist", kFormats, 0);
    context_ = av().avformat_alloc_context();
    if (context_ && av().avformat_open_input(&context_, ("file:" + path).c_str(), nullptr, &options) < 0) {
      context_ = nullptr;  // freed by avformat_open_input on failure
    }
    av().av_dict_free(&options);
  }
  ~OpenedFile() {
    if (context_) av().avformat_close_input(&context_);
  }
  OpenedFile(const OpenedFile&) = delete;
  OpenedFile& operator=(const OpenedFile&) = delete;

  AVFormatContext* get() const { return context_; }

 private:
  AVFormatContext* context_ = nullptr;
};

std::optional<std::uint64_t> stream_millis(const AVStream* stream) {
  if (stream->duration == AV_NOPTS_VALUE || stream->duration <= 0) return std::nullopt;
  return static_cast<std::uint64_t>(
      av().av_rescale_q_rnd(stream->duration, stream->time_base, AVRational{1, 1000}, AV_ROUND_DOWN));
}

std::optional<std::uint64_t> container_millis(const AVFormatContext* context) {
  if (context->duration == AV_NOPTS_VALUE || context->duration <= 0) return std::nullopt;
  return static_cast<std::uint64_t>(context->duration / (AV_TIME_BASE / 1000));
}

// The longest audio stream's length as its header states it.
std::optional<std::uint64_t> audio_streams_millis(const AVFormatContext* context) {
  std::optional<std::uint64_t> longest;
  for (unsigned i = 0; i < context->nb_streams; ++i) {
    const AVStream* stream = context->streams[i];
    if (stream->codecpar->codec_type != AVMEDIA_TYPE_AUDIO) continue;
    const auto millis = stream_millis(stream);
    if (millis && (!longest || *millis > *longest)) longest = millis;
  }
  return longest;
}

bool has_audio_stream(const AVFormatContext* context) {
  for (unsigned i = 0; i < context->nb_streams; ++i) {
    if (context->streams[i]->codecpar->codec_type == AVMEDIA_TYPE_AUDIO) return true;
  }
  return false;
}

}  // namespace

std::uint64_t rounded_secs(std::uint64_t millis) { return (millis + 500) / 1000; }

std::optional<std::uint64_t> audio_length_millis(const std::string& path) {
  // Pipes and devices named like audio would block the reader.
  std::optional<framework::RegularFile> checked;
  try {
    checked.emplace(path);
  } catch (const framework::CommandError&) {
    return std::nullopt;
  }
  OpenedFile file(checked->reopen_path());
  AVFormatContext* context = file.get();
  if (!context) return std::nullopt;
  if (auto millis = audio_streams_millis(context)) return millis;
  // Headers without a length (an MP3 without its Info frame): let the reader
  // estimate it from the first packets and the bit rate.
  context->max_analyze_duration = AV_TIME_BASE;
  if (av().avformat_find_stream_info(context, nullptr) < 0 || !has_audio_stream(context)) return std::nullopt;
  if (auto millis = audio_streams_millis(context)) return millis;
  return container_millis(context);
}

std::vector<AudioFileOut> read_audio(const std::vector<std::string>& paths) {
  std::vector<AudioFileOut> out;
  for (const auto& path : paths) {
    struct stat meta {};
    if (::stat(path.c_str(), &meta) != 0) continue;
    AudioFileOut file{path, static_cast<std::uint64_t>(meta.st_size), std::nullopt, platform::is_dataless(meta)};
    if (!file.cloud) file.duration_secs = rounded_secs(audio_length_millis(path).value_or(0));
    out.push_back(std::move(file));
  }
  return out;
}

}  // namespace quillmar::track_files
