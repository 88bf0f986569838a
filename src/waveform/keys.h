#pragma once
// Cache file names: the path key names a path's ".ref" file, the content key
// names the ".bin" file of one version of the file (path, size, modification
// time). Both are the first 16 bytes of a SHA-256 in lower-case hex.
#include <cstdint>
#include <string>

namespace quillmar::waveform {

// `path_text` is the path as UTF-8 (see framework::utf8::lossy).
std::string path_key(const std::string& path_text);
std::string content_key(const std::string& path_text, std::uint64_t size, std::uint64_t modified_ns);

}  // namespace quillmar::waveform
