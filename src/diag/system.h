#pragma once
// What reports say about the system this runs on.
#include <filesystem>
#include <string>

namespace quillmar::diag {

// The machine's architecture as `uname -m` prints it ("x86_64", "aarch64").
std::string machine_architecture();

// "Linux" followed by the distribution's PRETTY_NAME from an os-release file
// ("Linux Debian GNU/Linux 12 (bookworm)"), or "Linux" alone when the file or
// the key is missing or empty.
std::string system_line(const std::filesystem::path& os_release = "/etc/os-release");

}  // namespace quillmar::diag
