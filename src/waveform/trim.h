#pragma once
#include <cstdint>
#include <filesystem>

namespace quillmar::waveform {

// Keeps the ".bin" files of the cache folder `folder` within `limit` bytes in
// all by removing the least recently used first (oldest modification time,
// then path), never `keep`. Ref files stay, also those whose peaks file goes:
// such a ref simply finds no waveform. Entries that cannot be read or
// removed are passed over; never fails.
void trim(const std::filesystem::path& folder, std::uint64_t limit, const std::filesystem::path& keep);

}  // namespace quillmar::waveform
