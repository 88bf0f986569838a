#pragma once
// Opening a file a page named, for reading: only a regular file is accepted,
// and the open itself never waits (a named pipe would block open() until a
// writer came).
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "framework/command.h"

namespace quillmar::framework {

// The answer for a folder, a named pipe, a device or a socket.
inline constexpr const char* kNotAFile = "This is not a file.";

// Why a file could not be opened as one: the system's error number, or 0
// when the path names something other than a regular file.
struct FileOpenError : CommandError {
  FileOpenError(const std::string& text, int code) : CommandError(text), code(code) {}
  int code;
};

// Whether a symbolic link as the path's last part is followed or refused
// (refused: the name a scope checked cannot be swapped for a link meanwhile).
enum class FinalLink { Followed, Refused };

class RegularFile {
 public:
  // Opens `path` read-only without blocking and checks what it is. Throws
  // FileOpenError with `prefix` and the system's text when it cannot be opened
  // (missing, no permission, a refused link), kNotAFile when it is not a
  // regular file.
  explicit RegularFile(const std::filesystem::path& path, const std::string& prefix = "",
                       FinalLink final_link = FinalLink::Followed);
  ~RegularFile();
  RegularFile(RegularFile&& other) noexcept;
  RegularFile& operator=(RegularFile&&) = delete;
  RegularFile(const RegularFile&) = delete;
  RegularFile& operator=(const RegularFile&) = delete;

  int fd() const { return fd_; }
  // The size when it was opened.
  std::uint64_t size() const { return size_; }
  // Hands the descriptor to the caller, who closes it.
  int release();
  // A path naming this very file ("/proc/self/fd/N"), for libraries that
  // insist on opening by name: the name cannot be swapped for a pipe meanwhile.
  std::string reopen_path() const;
  // Where the opened file really lies (every link resolved), as the system
  // reads it from the descriptor; nothing when it cannot say or the file has
  // been removed meanwhile.
  std::optional<std::filesystem::path> real_path() const;

 private:
  int fd_ = -1;
  std::uint64_t size_ = 0;
};

}  // namespace quillmar::framework
