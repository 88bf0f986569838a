#include "track_files/records.h"

#include "track_files/platform.h"

namespace quillmar::track_files {

using framework::Json;

Json to_json(const VolumeOut& volume) {
  Json out = Json::object();
  out["uuid"] = volume.uuid ? Json(*volume.uuid) : Json(nullptr);
  out["name"] = volume.name;
  out["root"] = volume.root;
  return out;
}

Json to_json(const IndexedFileOut& file) {
  Json out = Json::object();
  out["path"] = file.path;
  out["size"] = file.size;
  out["mtime"] = file.mtime;
  if (file.cloud) out["cloud"] = true;
  return out;
}

Json to_json(const AudioFileOut& file) {
  Json out = Json::object();
  out["path"] = file.path;
  out["size"] = file.size;
  out["duration_secs"] = file.duration_secs ? Json(*file.duration_secs) : Json(nullptr);
  out["cloud"] = file.cloud;
  return out;
}

Json to_json(const FileIconsOut& icons) {
  Json out = Json::object();
  out["file"] = icons.file ? Json(*icons.file) : Json(nullptr);
  out["app"] = icons.app ? Json(*icons.app) : Json(nullptr);
  return out;
}

Json to_json(const std::vector<IndexedFileOut>& files) {
  Json out = Json::array();
  for (const auto& file : files) out.push_back(to_json(file));
  return out;
}

Json to_json(const PlaceIndexOut& index) {
  Json out = Json::object();
  out["root"] = index.root;
  out["audio"] = to_json(index.audio);
  out["projects"] = index.projects;
  out["archives"] = to_json(index.archives);
  if (!index.cloud.empty()) out["cloud"] = to_json(index.cloud);
  if (!index.unreadable.empty()) out["unreadable"] = index.unreadable;
  if (index.incomplete) out["incomplete"] = *index.incomplete;
  return out;
}

std::uint64_t mtime_secs(const struct stat& meta) {
  return meta.st_mtim.tv_sec < 0 ? 0 : static_cast<std::uint64_t>(meta.st_mtim.tv_sec);
}

IndexedFileOut indexed(std::string path, const struct stat& meta) {
  return {std::move(path), static_cast<std::uint64_t>(meta.st_size), mtime_secs(meta), platform::is_dataless(meta)};
}

IndexedFileOut placeholder_entry(std::string real_path, const std::optional<struct stat>& placeholder) {
  return {std::move(real_path), 0, placeholder ? mtime_secs(*placeholder) : 0, true};
}

}  // namespace quillmar::track_files
