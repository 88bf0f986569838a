#pragma once
// Opening a file a page named, for reading: only a regular file is accepted,
// and the open itself never waits (a named pipe would block open() until a
// writer came).
#include <cstdint>
#include <filesystem>
#include <string>

namespace quillmar::framework {

// The answer for a folder, a named pipe, a device or a socket.
inline constexpr const char* kNotAFile = "This is not a file.";

class RegularFile {
 public:
  // Opens `path` read-only without blocking and checks what it is. Throws
  // CommandError with `prefix` and the system's text when it cannot be opened
  // (missing, no permission), kNotAFile when it is not a regular file.
  explicit RegularFile(const std::filesystem::path& path, const std::string& prefix = "");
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

 private:
  int fd_ = -1;
  std::uint64_t size_ = 0;
};

}  // namespace quillmar::framework
