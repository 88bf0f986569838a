// Feeds arbitrary bytes to the waveform decoder as a file, named after one of
// the containers the catalogue links so the probe's hint varies too.
#include <cstddef>
#include <cstdint>
#include <filesystem>

#include "framework/command.h"
#include "scratch_folder.h"
#include "waveform/decode.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const char* const kNames[] = {"a.mp3", "a.flac", "a.m4a", "a.wav", "a.aiff", "a.ogg", "a.aac", "a"};
  const char* name = kNames[size > 0 ? data[0] % std::size(kNames) : 0];
  const auto file = quillmar::fuzzing::scratch_file(name, data, size);
  try {
    (void)quillmar::waveform::decode_peaks(file);
  } catch (const quillmar::framework::CommandError&) {
    // A refused file is an answer, not a fault.
  }
  std::filesystem::remove(file);
  return 0;
}
