#pragma once
// The records this module hands to the interface, with their JSON forms (keys
// in the order the interface documents them).
#include <sys/stat.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "framework/json.h"

namespace quillmar::track_files {

struct VolumeOut {
  std::optional<std::string> uuid;
  std::string name;
  std::string root;
};

struct IndexedFileOut {
  std::string path;
  std::uint64_t size = 0;
  std::uint64_t mtime = 0;
  bool cloud = false;
};

struct AudioFileOut {
  std::string path;
  std::uint64_t size = 0;
  std::optional<std::uint64_t> duration_secs;
  bool cloud = false;
};

struct FileIconsOut {
  std::optional<std::string> file;
  std::optional<std::string> app;
};

struct PlaceIndexOut {
  std::string root;
  std::vector<IndexedFileOut> audio;
  std::vector<std::string> projects;
  std::vector<IndexedFileOut> archives;
  std::vector<IndexedFileOut> cloud;
  std::vector<std::string> unreadable;
  std::optional<std::string> incomplete;
};

framework::Json to_json(const VolumeOut& volume);
framework::Json to_json(const IndexedFileOut& file);
framework::Json to_json(const AudioFileOut& file);
framework::Json to_json(const FileIconsOut& icons);
framework::Json to_json(const std::vector<IndexedFileOut>& files);
// The index as the JSON text of index_place's answer, written straight into
// one buffer: a large drive's index runs to tens of megabytes. Its paths are
// valid UTF-8, as every walk leaves them.
std::string to_json_text(const PlaceIndexOut& index);

// Whole Unix seconds of the modification time; 0 before 1970.
std::uint64_t mtime_secs(const struct stat& meta);

// An audio file or archive found by a walk, from its own metadata (links not followed).
IndexedFileOut indexed(std::string path, const struct stat& meta);

// The entry a ".NAME.icloud" placeholder gives for NAME: size 0, the placeholder's
// own modification time (0 when its metadata could not be read), in the cloud.
IndexedFileOut placeholder_entry(std::string real_path, const std::optional<struct stat>& placeholder);

}  // namespace quillmar::track_files
