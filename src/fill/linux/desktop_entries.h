#pragma once
// The names the desktop shows for applications, from their desktop entries
// (the ".desktop" files in the XDG data folders' "applications").
#include <optional>
#include <string>

namespace quillmar::fill::linux_desktop {

// The Name of the desktop entry that belongs to a window of this WM_CLASS
// (`instance` and `wm_class` are its two parts): the first entry, in the XDG
// data folders in their order, whose StartupWMClass is either part, else
// whose file name is either part lower-cased followed by ".desktop". Entries
// that are hidden, unreadable, not regular files, larger than 64 KiB or whose
// Name is not UTF-8 are passed over; none when nothing matches. Reads the
// folders once for each WM_CLASS and data folder setting.
std::optional<std::string> desktop_entry_name(const std::string& instance, const std::string& wm_class);

}  // namespace quillmar::fill::linux_desktop
