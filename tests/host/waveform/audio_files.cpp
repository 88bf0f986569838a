/*
 * Turns a tone into an ffmpeg aevalsrc filter and runs ffmpeg through the shell to encode it,
 * creating the parent folders first.
 */
#include "audio_files.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace quillmar::waveform::testing {

void make_audio(const std::filesystem::path& file, const Tone& tone) {
  std::filesystem::create_directories(file.parent_path());
  std::string source = "aevalsrc='" + tone.expression + "':s=44100:d=" + std::to_string(tone.seconds);
  if (tone.frames > 0) source += ",atrim=end_sample=" + std::to_string(tone.frames);
  // The filter goes in double quotes because the expression inside it already carries single
  // quotes for ffmpeg.
  const std::string command =
      "ffmpeg -v error -y -f lavfi -i \"" + source + "\" " + tone.codec_options + " '" + file.string() + "'";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
}

}  // namespace quillmar::waveform::testing
