#pragma once
// What reports and usage statistics say about the system this runs on, one
// implementation per platform (linux/).
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace quillmar::framework {

// The machine's architecture as `uname -m` prints it ("x86_64", "aarch64").
std::string machine_architecture();

// "Linux" followed by the distribution's PRETTY_NAME from an os-release file
// ("Linux Debian GNU/Linux 12 (bookworm)"), or "Linux" alone when the file or
// the key is missing or empty.
std::string system_line(const std::filesystem::path& os_release = "/etc/os-release");

// Bytes free to this user on the disk holding `path`; nothing when the disk
// cannot be asked.
std::optional<std::uintmax_t> free_disk_bytes(const std::filesystem::path& path);

}  // namespace quillmar::framework
