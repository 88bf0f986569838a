/*
 * Turns the template and icons in an install folder into files under a data folder, where desktops
 * look for them. write_desktop_files reads each source, fills the template through
 * desktop_entry_text and leaves targets alone that already match. write_desktop_files_logged wraps
 * it for callers whose own work must not fail over a missing menu entry.
 */
#include "install_place/desktop_entry.h"

#include <fcntl.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <optional>

#include "framework/command.h"
#include "framework/log.h"
#include "framework/paths.h"
#include "framework/replace_file.h"
#include "framework/system_text.h"
#include "framework/utf8.h"
#include "install_place/bundle.h"

namespace quillmar::install_place {

namespace fs = std::filesystem;
using framework::CommandError;

namespace {

constexpr const char* kTarget = "quillmar::install_place";
constexpr std::string_view kExecField = "@EXEC@";
// Entries and icons of ours are small; anything larger is not ours.
constexpr std::uintmax_t kMaxFile = 4 << 20;

// None stands for missing, not a regular file, too large and unreadable alike; callers treat all
// of these as if the file were not there.
std::optional<std::string> read_small_file(const fs::path& file) {
  std::error_code error;
  if (!fs::is_regular_file(file, error) || fs::file_size(file, error) > kMaxFile || error) return std::nullopt;
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Writes `contents` at `target` unless it already holds exactly that.
bool write_if_different(const fs::path& target, const std::string& contents) {
  // None never equals a text, so a missing or oversized target is written anew.
  if (read_small_file(target) == contents) return false;
  std::error_code error;
  fs::create_directories(target.parent_path(), error);
  if (error) throw CommandError(framework::system_text(error.value()));
  framework::replace_file_contents(target, contents);
  return true;
}

}  // namespace

std::string desktop_entry_text(const std::string& template_text, const fs::path& program) {
  // One quoted argument: inside the quotes '"', '`', '$' and '\' take a
  // backslash, '%' is doubled, and the value's own escaping then doubles
  // every backslash again.
  const std::string path = program.string();
  // The whole path is checked first, so the loop below can go byte by byte: the bytes it looks for
  // never occur inside a multi-byte character.
  if (!framework::utf8::is_valid(path)) {
    throw CommandError("the install folder’s path can’t be written in a desktop entry");
  }
  std::string quoted = "\"";
  for (const char c : path) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) {
      throw CommandError("the install folder’s path can’t be written in a desktop entry");
    }
    // The literal is two backslashes in the file: reading the value halves them, and the one left
    // escapes the character inside the quotes. The path "/opt/a$b" is written as "/opt/a\\$b".
    if (c == '"' || c == '`' || c == '$') {
      quoted += "\\\\";
      quoted += c;
    } else if (c == '\\') {
      // One backslash in the path becomes four in the file, halved once by the value's escaping
      // and once by the quotes.
      quoted += "\\\\\\\\";
    } else if (c == '%') {
      // A single percent sign would start a field code such as %f.
      quoted += "%%";
    } else {
      quoted += c;
    }
  }
  quoted += '"';
  std::string text = template_text;
  // Continues behind the inserted path, so a folder whose own name contains the field is not
  // replaced again.
  for (auto at = text.find(kExecField); at != std::string::npos; at = text.find(kExecField, at + quoted.size())) {
    text.replace(at, kExecField.size(), quoted);
  }
  return text;
}

bool write_desktop_files(const fs::path& bundle, const fs::path& data_home) {
  bool wrote = false;
  const fs::path icons = data_home / "icons" / "hicolor";
  if (const auto svg = read_small_file(bundle / kIconFile)) {
    // The icon is stored under the name in kIconName, not the bundle's file name. The |= still
    // runs the write when an earlier one already set the flag.
    wrote |= write_if_different(icons / "scalable" / "apps" / (std::string(kIconName) + ".svg"), *svg);
  }
  for (const int size : kIconSizes) {
    const std::string pixels = std::to_string(size);
    if (const auto png = read_small_file(bundle / ("quillmar-" + pixels + ".png"))) {
      wrote |= write_if_different(icons / (pixels + "x" + pixels) / "apps" / (std::string(kIconName) + ".png"), *png);
    }
  }
  // The entry comes after the icons, so a failed icon write leaves no new entry behind.
  if (const auto entry = read_small_file(bundle / kEntryTemplate)) {
    wrote |= write_if_different(data_home / "applications" / kEntryFile,
                                desktop_entry_text(*entry, bundle / kProgramName));
  }
  return wrote;
}

void write_desktop_files_logged(const fs::path& bundle) {
  try {
    // Only CommandError is turned into a warning; other exceptions pass through.
    if (write_desktop_files(bundle, framework::xdg_data_home())) {
      framework::log::info(kTarget, "desktop entry written for " + bundle.string());
    }
  } catch (const CommandError& e) {
    framework::log::warn(kTarget, std::string("desktop entry: ") + e.what());
  }
}

}  // namespace quillmar::install_place
