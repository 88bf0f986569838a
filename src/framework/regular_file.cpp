/*
 * Opens a path once and then judges the descriptor, not the name, so the check and later reads
 * concern the same file. The object owns the descriptor until it is moved from or released; -1
 * marks that it holds none, which keeps the destructor from closing it twice.
 */
#include "framework/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "framework/command.h"
#include "framework/system_text.h"

namespace quillmar::framework {

RegularFile::RegularFile(const std::filesystem::path& path, const std::string& prefix, FinalLink final_link) {
  const int no_follow = final_link == FinalLink::Refused ? O_NOFOLLOW : 0;
  // O_NONBLOCK lets the open of a named pipe return so the type check can refuse it; O_NOCTTY
  // keeps a terminal from becoming the controlling one.
  fd_ = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY | no_follow);
  if (fd_ < 0) {
    // Saved first, because close and building the text may change errno.
    const int error = errno;
    throw FileOpenError(prefix + system_text(error), error);
  }
  struct stat info {};
  if (::fstat(fd_, &info) != 0) {
    const int error = errno;
    ::close(fd_);
    throw FileOpenError(prefix + system_text(error), error);
  }
  if (!S_ISREG(info.st_mode)) {
    ::close(fd_);
    throw FileOpenError(kNotAFile, 0);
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

std::optional<std::filesystem::path> RegularFile::real_path() const {
  if (fd_ < 0) return std::nullopt;
  std::error_code error;
  auto target = std::filesystem::read_symlink(reopen_path(), error);
  if (error || !target.is_absolute()) return std::nullopt;
  // A name that is gone reads with this mark after it; such a file lies nowhere.
  struct stat info {};
  // A link count of 0 means no name is left, whatever the link text says.
  if (::fstat(fd_, &info) != 0 || info.st_nlink == 0) return std::nullopt;
  return target;
}

}  // namespace quillmar::framework
