#include "framework/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "framework/command.h"
#include "framework/system_text.h"

namespace quillmar::framework {

RegularFile::RegularFile(const std::filesystem::path& path, const std::string& prefix) {
  fd_ = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd_ < 0) throw CommandError(prefix + system_text(errno));
  struct stat info {};
  if (::fstat(fd_, &info) != 0) {
    const int error = errno;
    ::close(fd_);
    throw CommandError(prefix + system_text(error));
  }
  if (!S_ISREG(info.st_mode)) {
    ::close(fd_);
    throw CommandError(kNotAFile);
  }
  // Reads of a regular file never wait anyway; clear the flag so readers see
  // ordinary semantics.
  const int flags = ::fcntl(fd_, F_GETFL);
  if (flags >= 0) ::fcntl(fd_, F_SETFL, flags & ~O_NONBLOCK);
  size_ = static_cast<std::uint64_t>(info.st_size);
}

RegularFile::~RegularFile() {
  if (fd_ >= 0) ::close(fd_);
}

RegularFile::RegularFile(RegularFile&& other) noexcept : fd_(other.fd_), size_(other.size_) { other.fd_ = -1; }

int RegularFile::release() {
  const int fd = fd_;
  fd_ = -1;
  return fd;
}

std::string RegularFile::reopen_path() const { return "/proc/self/fd/" + std::to_string(fd_); }

}  // namespace quillmar::framework
