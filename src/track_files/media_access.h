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

// The folders under which the user's own files lie: the home folder, the
// system's places for the user's drives ("/media/USER", "/run/media/USER",
// "/mnt") and a suite's stand-in drives; each as it lies on disk, never "/".
std::vector<std::filesystem::path> own_places();

// Folders, and regular files with an audio extension, that lie (links
// resolved) inside one of own_places(); every other path (missing, another
// kind of file, another extension, "/", the system's or another user's
// folders) is dropped. Reads the metadata of each path, links followed; each
// grant holds the resolved path, so that the scope takes what was checked.
std::vector<MediaGrant> media_grants(const std::vector<std::string>& paths);

// Adds the grants in order (folders with everything below them) and answers
// how many of them the scope took.
std::uint64_t grant_media(framework::MediaScope& scope, const std::vector<MediaGrant>& grants);

}  // namespace quillmar::track_files
