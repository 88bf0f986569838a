#pragma once
// Icons of files, of the applications that open them and of file types, as
// PNG data addresses for the track card's project-file button.
#include <optional>
#include <string>

#include "track_files/records.h"

namespace quillmar::track_files {

inline constexpr int kFileIconPixels = 32;
inline constexpr int kTypeIconPixels = 40;

// The path's own icon and its default application's, 32 pixels square; each
// null when there is none or it cannot be rendered.
FileIconsOut file_icons(const std::string& path);

// The icon of the file type `extension` (no dot), 40 pixels square, or nothing.
std::optional<std::string> type_icon(const std::string& extension);

}  // namespace quillmar::track_files
