#pragma once
// Tests on file and folder names: UTF-8 validity, lower-casing, extensions and
// the kinds of files and folders the music-folder walk cares about.
#include <optional>
#include <string>
#include <string_view>

namespace quillmar::track_files {

bool valid_utf8(std::string_view text);

// Unicode lower case of valid UTF-8 text; "" for text that is not valid UTF-8.
std::string lower_case(std::string_view text);

// The text after the last "." of a file name, or nothing when the name has no
// dot or its only dot is the first character (".DS_Store").
std::optional<std::string_view> extension_of(std::string_view name);

// The last component of a path ("" when there is none).
std::string_view file_name_of(std::string_view path);

// Joins a folder and an entry name with exactly one "/" between them.
std::string joined(std::string_view folder, std::string_view name);

enum class FileKind { Audio, Archive, ProjectMarker, Other };

// Decided on the lower-cased last extension.
FileKind kind_of(std::string_view name);

// mp3, wav, flac, aiff, aif, m4a, ogg, in any case.
bool has_audio_extension(std::string_view name);

enum class FolderRule { Enter, NeverEnter, EnterWithoutMarker };

// "Samples", "Backup"... are never entered; "Audio Files" and its kin only when
// the folder holding them has no project marker.
FolderRule folder_rule(std::string_view name);

// The real audio file a ".NAME.icloud" placeholder stands for: NAME, when the
// placeholder name is valid UTF-8 and NAME has an audio extension.
std::optional<std::string> placeholder_target_name(std::string_view name);

}  // namespace quillmar::track_files
