#pragma once
// How an installed copy shows in the desktop's application list: its desktop
// entry "applications/app.quillmar.desktop" and its icon in the "hicolor"
// theme (scalable SVG and PNGs) under the XDG data folder, made from the
// template and icon files the install folder holds.
#include <filesystem>
#include <string>

namespace quillmar::install_place {

inline constexpr const char* kEntryFile = "app.quillmar.desktop";
inline constexpr const char* kIconName = "app.quillmar";

// The template's text with "@EXEC@" replaced by `program` quoted as the
// Desktop Entry rules want an Exec argument. Throws CommandError when the
// path holds what no entry can carry (a control character, bytes that are
// not UTF-8).
std::string desktop_entry_text(const std::string& template_text, const std::filesystem::path& program);

// Writes the entry and icons for the copy in `bundle` under `data_home`,
// each only when it is missing or differs, so an update that changes them
// rewrites them and an unchanged start writes nothing. Files the bundle does
// not hold are skipped (no template: no entry). Answers whether anything was
// written. Throws CommandError with the system's text; what was written
// before stays, each file whole.
bool write_desktop_files(const std::filesystem::path& bundle, const std::filesystem::path& data_home);

// The same under the XDG data folder, a failure logged at warning level
// ("desktop entry: {error}") and a write logged at info level.
void write_desktop_files_logged(const std::filesystem::path& bundle);

}  // namespace quillmar::install_place
