#pragma once
// Audio files for the waveform tests, made with ffmpeg from an expression of
// the sample index n or the time t.
#include <filesystem>
#include <string>

#include "waveform/peaks.h"

namespace quillmar::waveform::testing {

struct Tone {
  std::string expression = "0.5*sin(2*PI*440*t)";  // channels separated by "|"
  double seconds = 2;
  std::string codec_options = "";                    // ffmpeg output options, e.g. "-c:a flac"
  long frames = 0;                                   // when above 0, cut to exactly this many frames
};

// Writes `tone` to `file` (the extension picks the container); fails the
// calling test when ffmpeg fails.
void make_audio(const std::filesystem::path& file, const Tone& tone);

// The peak and loudness bytes of bucket k.
inline int peak_of(const Peaks& peaks, std::size_t k) { return peaks[2 * k]; }
inline int loudness_of(const Peaks& peaks, std::size_t k) { return peaks[2 * k + 1]; }

}  // namespace quillmar::waveform::testing
