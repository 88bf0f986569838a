#pragma once
// Sizes and lengths of audio files, read from their headers.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "track_files/records.h"

namespace quillmar::track_files {

// Whole seconds from milliseconds, half up: 2,499 ms is 2, 2,500 ms is 3.
std::uint64_t rounded_secs(std::uint64_t millis);

// The length of an audio file in milliseconds from its container's header, or
// nothing when the file is not a readable audio file of a known format. Never
// follows references to other files or network addresses.
std::optional<std::uint64_t> audio_length_millis(const std::string& path);

// One entry per path whose metadata can be read, in order: its size, its
// length (0 when unknown, null when its data is only in the cloud, which is
// then never opened) and its cloud flag.
std::vector<AudioFileOut> read_audio(const std::vector<std::string>& paths);

}  // namespace quillmar::track_files
