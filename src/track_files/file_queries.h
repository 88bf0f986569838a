#pragma once
// Questions about single paths, asked in lists: presence, cloud state,
// modification time; and opening or showing a path for the user. None of
// them changes anything on disk.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace quillmar::track_files {

// True per path when its metadata can be read (links followed).
std::vector<bool> paths_exist(const std::vector<std::string>& paths);

// True per path when it is a regular file whose data is only in the cloud, or
// when it is missing and its ".NAME.icloud" placeholder is there.
std::vector<bool> in_icloud(const std::vector<std::string>& paths);

// Whole Unix seconds per readable regular file dated 1970 or later; nothing otherwise.
std::vector<std::optional<std::uint64_t>> paths_mtime(const std::vector<std::string>& paths);

// How a path the user asked to open is handed to the desktop.
enum class OpenAction { Open, Reveal };

// Documents and folders open; a program (an executable, a script marked
// executable, a ".desktop" launcher, an installer) is only shown in its
// folder, so opening never runs one. Reads the file's first bytes.
std::optional<OpenAction> open_action(const std::string& path);

// Opens the path with the desktop's default handler. Throws CommandError with
// "not found" when the path cannot be reached, or with the system's text when
// nothing could be started.
void open_path_sync(const std::string& path);

// Shows the path to the user: a folder opens in the file manager, anything
// else is shown selected in its folder. Throws CommandError with "Folder not
// found" when the path cannot be reached, or with the system's text.
void reveal_path_sync(const std::string& path);

}  // namespace quillmar::track_files
