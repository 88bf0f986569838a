/*
 * Builds the module's file records from file metadata and turns records into JSON in two ways.
 * Small answers become Json values through the to_json overloads, which the caller serialises. A
 * place index skips that tree: to_json_text sizes one string, then appends lists and scalars to it
 * through the small helpers, placing the commas by hand. Both ways must agree on key names and on
 * which keys may be absent, so a field added to one file form has to be added to the other.
 */
#include "track_files/records.h"

#include "framework/json_text.h"
#include "track_files/platform.h"

namespace quillmar::track_files {

using framework::Json;

// A volume without a UUID still carries the key, as null, so readers can tell "none known" from an
// old shape.
Json to_json(const VolumeOut& volume) {
  Json out = Json::object();
  out["uuid"] = volume.uuid ? Json(*volume.uuid) : Json(nullptr);
  out["name"] = volume.name;
  out["root"] = volume.root;
  return out;
}

// "cloud" appears only when true; its absence means the file is local. The text form in
// append_file follows the same rule.
Json to_json(const IndexedFileOut& file) {
  Json out = Json::object();
  out["path"] = file.path;
  out["size"] = file.size;
  out["mtime"] = file.mtime;
  if (file.cloud) out["cloud"] = true;
  return out;
}

// Unlike an indexed file, this form writes "cloud" even when false, and an unknown duration as
// null rather than 0.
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

namespace {

// Keys in the order Json writes them, so the text reads as the value would.
void append_file(std::string& out, const IndexedFileOut& file) {
  // A local file gives {"mtime":5,"path":"/m/a.flac","size":42}; a cloud one has "cloud" in front,
  // since the keys run alphabetically.
  out += file.cloud ? "{\"cloud\":true,\"mtime\":" : "{\"mtime\":";
  framework::append_json_integer(out, file.mtime);
  out += ",\"path\":";
  framework::append_json_string(out, file.path);
  out += ",\"size\":";
  framework::append_json_integer(out, file.size);
  out += '}';
}

void append_path(std::string& out, const std::string& path) { framework::append_json_string(out, path); }

// `key` is written without escaping, so it must be a plain literal such as those to_json_text
// passes. An empty list gives "key":[].
template <class Item>
void append_list(std::string& out, std::string_view key, const std::vector<Item>& items,
                 void (*append)(std::string&, const Item&)) {
  out += '"';
  out += key;
  out += "\":[";
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i > 0) out += ',';
    append(out, items[i]);
  }
  out += ']';
}

// Room for the whole text at once: a path, its numbers and the keys.
std::size_t text_size(const PlaceIndexOut& index) {
  // An estimate, not a limit: a path with many escaped characters makes the text longer, and the
  // string then simply grows.
  std::size_t size = 256 + index.root.size() + (index.incomplete ? index.incomplete->size() : 0);
  for (const auto* files : {&index.audio, &index.archives, &index.cloud}) {
    // Keys, quotes and separators of a cloud entry take 42 bytes, which leaves 22 of the 64 for
    // the digits of both numbers.
    for (const auto& file : *files) size += file.path.size() + 64;
  }
  for (const auto* paths : {&index.projects, &index.unreadable}) {
    // Two quotes and a comma make 3 bytes, with one to spare.
    for (const auto& path : *paths) size += path.size() + 4;
  }
  return size;
}

}  // namespace

std::string to_json_text(const PlaceIndexOut& index) {
  std::string out;
  out.reserve(text_size(index));
  out += '{';
  append_list(out, "archives", index.archives, append_file);
  out += ',';
  append_list(out, "audio", index.audio, append_file);
  out += ',';
  // Optional keys in the middle bring their own trailing comma, which is sound because "projects"
  // and "root" are written unconditionally after them.
  if (!index.cloud.empty()) {
    append_list(out, "cloud", index.cloud, append_file);
    out += ',';
  }
  if (index.incomplete) {
    out += "\"incomplete\":";
    append_path(out, *index.incomplete);
    out += ',';
  }
  append_list(out, "projects", index.projects, append_path);
  out += ",\"root\":";
  append_path(out, index.root);
  // Being last, this key brings its comma in front instead; a trailing one would break the JSON
  // when the list is empty.
  if (!index.unreadable.empty()) {
    out += ',';
    append_list(out, "unreadable", index.unreadable, append_path);
  }
  out += '}';
  return out;
}

std::uint64_t mtime_secs(const struct stat& meta) {
  // A negative time cast to unsigned would wrap to a huge value: -1 would become
  // 18446744073709551615 and look like the newest file.
  return meta.st_mtim.tv_sec < 0 ? 0 : static_cast<std::uint64_t>(meta.st_mtim.tv_sec);
}

IndexedFileOut indexed(std::string path, const struct stat& meta) {
  return {std::move(path), static_cast<std::uint64_t>(meta.st_size), mtime_secs(meta), platform::is_dataless(meta)};
}

// The placeholder's own byte count says nothing about the real file, so the size stays 0; the
// cloud flag is set outright, without asking the platform.
IndexedFileOut placeholder_entry(std::string real_path, const std::optional<struct stat>& placeholder) {
  return {std::move(real_path), 0, placeholder ? mtime_secs(*placeholder) : 0, true};
}

}  // namespace quillmar::track_files
