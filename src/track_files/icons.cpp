#include "track_files/icons.h"

#include "track_files/platform.h"

namespace quillmar::track_files {

FileIconsOut file_icons(const std::string& path) {
  return {platform::file_icon(path, kFileIconPixels), platform::app_icon(path, kFileIconPixels)};
}

std::optional<std::string> type_icon(const std::string& extension) {
  return platform::type_icon(extension, kTypeIconPixels);
}

}  // namespace quillmar::track_files
