/*
 * Classifies file and folder names by comparing their lower-cased text with fixed tables. kind_of,
 * has_audio_extension and placeholder_target_name go through lower_extension, while folder_rule
 * folds the whole name. Nothing here touches the disk, so a folder called "a.mp3" is classed as
 * audio too, and callers must check the type themselves.
 */
#include "track_files/names.h"

#include <algorithm>
#include <array>

#include "framework/utf8.h"

namespace quillmar::track_files {
namespace {

constexpr std::array<std::string_view, 7> kAudio = {"mp3", "wav", "flac", "aiff", "aif", "m4a", "ogg"};
constexpr std::array<std::string_view, 3> kArchives = {"zip", "rar", "7z"};
constexpr std::array<std::string_view, 13> kProjectMarkers = {
    "als", "flp", "cpr", "npr", "rpp", "ptx", "logicx", "reason", "ardour", "song", "aup3", "bwproject", "dawproject"};
constexpr std::array<std::string_view, 5> kNeverEntered = {"backup", "samples", "presets", "user library",
                                                           "ableton project info"};
constexpr std::array<std::string_view, 8> kEnteredWithoutMarker = {
    "audio", "recorded", "audio files", "freeze files", "processed files", "consolidated files", "edits", "imported"};

// Compares exactly, so the tables must stay in lower case and callers must fold the name first.
template <std::size_t N>
bool among(const std::array<std::string_view, N>& names, std::string_view name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

std::string lower_extension(std::string_view name) {
  const auto extension = extension_of(name);
  // A missing extension becomes "", which is in no table and so ends as FileKind::Other.
  return extension ? lower_case(*extension) : std::string();
}

}  // namespace

bool valid_utf8(std::string_view text) { return framework::utf8::is_valid(text); }

std::string lower_case(std::string_view text) { return framework::utf8::lower(text).value_or(std::string()); }

std::optional<std::string_view> extension_of(std::string_view name) {
  const auto dot = name.rfind('.');
  // "a.tar.gz" gives "gz" and ".mp3" gives nothing, while "a." gives an extension that is present
  // but empty.
  if (dot == std::string_view::npos || dot == 0) return std::nullopt;
  return name.substr(dot + 1);
}

std::string_view file_name_of(std::string_view path) {
  while (path.size() > 1 && path.back() == '/') path.remove_suffix(1);
  const auto slash = path.rfind('/');
  if (slash == std::string_view::npos) return path;
  // "/mnt/usb/" has lost its last slash by now and gives "usb"; "/" keeps its one character and
  // gives "".
  return path.substr(slash + 1);
}

std::string joined(std::string_view folder, std::string_view name) {
  std::string out(folder);
  // The root already ends in "/", so "/" and "a" give "/a" rather than "//a". An empty folder
  // gives "/a" as well.
  if (out.empty() || out.back() != '/') out += '/';
  out += name;
  return out;
}

FileKind kind_of(std::string_view name) {
  const auto extension = lower_extension(name);
  if (among(kAudio, extension)) return FileKind::Audio;
  if (among(kArchives, extension)) return FileKind::Archive;
  if (among(kProjectMarkers, extension)) return FileKind::ProjectMarker;
  return FileKind::Other;
}

bool has_audio_extension(std::string_view name) { return among(kAudio, lower_extension(name)); }

FolderRule folder_rule(std::string_view name) {
  // A name that is not UTF-8 folds to "", matches neither list and gets the plain Enter rule.
  const auto folded = lower_case(name);
  if (among(kNeverEntered, folded)) return FolderRule::NeverEnter;
  if (among(kEnteredWithoutMarker, folded)) return FolderRule::EnterWithoutMarker;
  return FolderRule::Enter;
}

std::optional<std::string> placeholder_target_name(std::string_view name) {
  constexpr std::string_view kSuffix = ".icloud";
  // Eight is the leading dot plus the seven characters of the suffix. ".icloud" alone passes both
  // dot tests, and without the size test the length below would wrap around.
  if (!valid_utf8(name) || name.size() < 8 || name.front() != '.' || !name.ends_with(kSuffix)) return std::nullopt;
  // ".a.mp3.icloud" has 13 characters, so 13 - 1 - 7 leaves the five of "a.mp3".
  const auto inner = name.substr(1, name.size() - 1 - kSuffix.size());
  if (inner.empty() || !has_audio_extension(inner)) return std::nullopt;
  return std::string(inner);
}

}  // namespace quillmar::track_files
