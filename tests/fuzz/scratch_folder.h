#pragma once
// A folder of the fuzz run's own under the system's temporary folder, made
// once, for targets whose readers take a path rather than bytes, and the
// input written there as a file.
#include <stdlib.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace quillmar::fuzzing {

inline const std::filesystem::path& scratch_folder() {
  static const std::filesystem::path folder = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "quillmar-fuzz-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    return std::filesystem::path(pattern);
  }();
  return folder;
}

// The input written whole to `name` in the scratch folder.
inline std::filesystem::path scratch_file(const char* name, const std::uint8_t* data, std::size_t size) {
  const auto file = scratch_folder() / name;
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  return file;
}

}  // namespace quillmar::fuzzing
