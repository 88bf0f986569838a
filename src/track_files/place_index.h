#pragma once
// Reading a music folder from disk: the whole-tree walk behind index_place and
// the shallow listings behind list_folder(s). Nothing here changes the disk.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "track_files/records.h"

namespace quillmar::track_files {

// Called with the number of audio files found so far, at every 500th.
using IndexProgress = std::function<void(std::uint64_t done)>;

// Walks `root` (depth 0) down to folders at depth 10, following no symbolic
// link and skipping hidden names, never-entered folders and folders held back
// beside a project marker. Folders that deny listing go to `unreadable`; when
// the root itself can no longer be listed (a drive unplugged), the walk stops
// and `incomplete` names the folder being read, with everything found so far.
// Names that are not valid UTF-8 cannot cross to the interface and are skipped
// like unreadable entries. Lists are sorted by the UTF-8 bytes of their paths,
// `unreadable` in the order one reader would meet the folders.
// Reads several folders at once unless the root lies on a spinning disk; the
// index is the same whatever the number of readers. Progress may be called
// from any of them, once per 500th file and in order.
PlaceIndexOut index_tree(const std::string& root, const IndexProgress& progress);
PlaceIndexOut index_tree(const std::string& root, const IndexProgress& progress, unsigned readers);

// The audio files of `folder` and of its direct subfolders, sorted by path;
// placeholders give their cloud entries. Throws CommandError with
// "FOLDER: ERROR" when a folder or one of its entries cannot be read.
std::vector<IndexedFileOut> list_folder_sync(const std::string& folder);

// Throws CommandError with the system's text when `path` cannot be opened as
// a folder.
void check_folder_listable(const std::string& path);

}  // namespace quillmar::track_files
