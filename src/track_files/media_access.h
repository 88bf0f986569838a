#pragma once
// Letting the interface play local files: folders and audio files are added
// to the media scope that the asset protocol serves from.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "framework/media_scope.h"

namespace quillmar::track_files {

struct MediaGrant {
  enum class Kind { Folder, File };
  Kind kind;
  std::filesystem::path path;
};

// Folders, and regular files with an audio extension; every other path
// (missing, another kind of file, another extension) is dropped. Reads the
// metadata of each path, links followed.
std::vector<MediaGrant> media_grants(const std::vector<std::string>& paths);

// Adds the grants in order (folders with everything below them) and answers
// how many of them the scope took.
std::uint64_t grant_media(framework::MediaScope& scope, const std::vector<MediaGrant>& grants);

}  // namespace quillmar::track_files
