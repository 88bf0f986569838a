// Feeds arbitrary bytes to the waveform decoder as a file, named after one of
// the containers the catalogue links so the probe's hint varies too.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "framework/command.h"
#include "waveform/decode.h"

namespace {

const std::filesystem::path& scratch_folder() {
  static const std::filesystem::path folder = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "waveform-fuzz-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    return std::filesystem::path(pattern);
  }();
  return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const char* const kNames[] = {"a.mp3", "a.flac", "a.m4a", "a.wav", "a.aiff", "a.ogg", "a.aac", "a"};
  const char* name = kNames[size > 0 ? data[0] % std::size(kNames) : 0];
  const auto file = scratch_folder() / name;
  {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  try {
    (void)quillmar::waveform::decode_peaks(file);
  } catch (const quillmar::framework::CommandError&) {
    // A refused file is an answer, not a fault.
  }
  std::filesystem::remove(file);
  return 0;
}
