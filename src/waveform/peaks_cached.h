#pragma once
#include <cstdint>
#include <filesystem>

#include "waveform/peaks.h"

namespace quillmar::waveform {

// The cache's size limit: about 26,000 peaks files.
inline constexpr std::uint64_t kCacheLimit = 52'428'800;

// The peaks of the audio file at `file`, from the cache folder `folder` when
// it holds them for this path, size and modification time, else decoded and
// written there (then trimmed to `limit`). When the file cannot be reached,
// the peaks its ".ref" file last named answer for it. Throws CommandError with
// the decoder's texts (see decode_peaks) or, for an unreachable file without
// cached peaks, the system's text for it; writing the cache never fails.
Peaks peaks_cached(const std::filesystem::path& folder, std::uint64_t limit,
                            const std::filesystem::path& file);

}  // namespace quillmar::waveform
