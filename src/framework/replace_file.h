#pragma once
// Replacing a file whole or not at all: the new contents go to a temporary
// file in the same folder, which is forced to disk and renamed over the
// target, so a failure part way (a full disk, a crash) leaves the old file
// whole and readers never meet a half-written one.
#include <filesystem>
#include <functional>
#include <string_view>

namespace quillmar::framework {

// Replaces `target` with what `fill` writes into the descriptor of the
// temporary file. The temporary file is `temporary` when given (a stale file
// under that name is removed first), else a fresh hidden name beside
// `target`. A replaced file keeps its mode; a new one gets 0666 less the
// umask. After the rename the folder's entry is forced to disk as well.
// Throws CommandError with the system's text when the folder is missing or
// not writable or the disk fills, and whatever `fill` throws; the temporary
// file is removed then and `target` is as it was.
void replace_file(const std::filesystem::path& target, const std::function<void(int fd)>& fill,
                  const std::filesystem::path& temporary = {});

// The same with the bytes `contents`.
void replace_file_contents(const std::filesystem::path& target, std::string_view contents,
                           const std::filesystem::path& temporary = {});

// Forces a folder's entries (a rename just made) to the storage device. The
// file is whole under its name either way, so failures are ignored.
void sync_folder(const std::filesystem::path& folder) noexcept;

// Writes all of `bytes` to `fd`, retrying interrupted writes. Throws
// CommandError with the system's text.
void write_all(int fd, std::string_view bytes);

}  // namespace quillmar::framework
