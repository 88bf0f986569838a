/*
 * Replaces a file by writing a temporary one and renaming it over the target, so readers find
 * either the old contents or the new. A failure before the rename throws, and the Temporary object
 * then removes its file, leaving the target as it was. The order of mode, fill, sync, close and
 * rename matters.
 */
#include "framework/replace_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "framework/command.h"
#include "framework/system_text.h"

namespace quillmar::framework {
namespace {

[[noreturn]] void fail(int error) { throw CommandError(system_text(error)); }

// The open temporary file; removed on destruction unless it was renamed.
class Temporary {
 public:
  Temporary(int fd, std::filesystem::path path) : fd_(fd), path_(std::move(path)) {}
  ~Temporary() {
    if (fd_ >= 0) ::close(fd_);
    if (!path_.empty()) ::unlink(path_.c_str());
  }
  Temporary(const Temporary&) = delete;
  Temporary& operator=(const Temporary&) = delete;

  int fd() const { return fd_; }
  const std::filesystem::path& path() const { return path_; }
  // Closing reports late write errors of some file systems (network, FUSE).
  void close() {
    const int fd = fd_;
    // Cleared before closing, so the destructor does not close the number again when this throws.
    fd_ = -1;
    if (::close(fd) != 0) fail(errno);
  }
  void renamed() { path_.clear(); }

 private:
  int fd_;
  std::filesystem::path path_;
};

mode_t mode_for(const std::filesystem::path& target) {
  struct stat existing {};
  // An existing target passes on its permission bits; a new one gets the usual default, 0644 under
  // a umask of 022.
  if (::stat(target.c_str(), &existing) == 0) return existing.st_mode & 07777;
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

Temporary open_temporary(const std::filesystem::path& target, const std::filesystem::path& temporary) {
  if (!temporary.empty()) {
    ::unlink(temporary.c_str());
    // O_EXCL refuses an existing name, hence the unlink of a leftover just before. A temporary
    // named by the caller must share the target's file system, or the rename fails.
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) fail(errno);
    return Temporary(fd, temporary);
  }
  const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : ".";
  std::string pattern = (folder / ("." + target.filename().string() + ".XXXXXX")).string();
  // mkostemp writes the chosen name into pattern, which then serves as the path.
  const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
  if (fd < 0) fail(errno);
  return Temporary(fd, pattern);
}

}  // namespace

// Makes a rename in the folder last through a crash. Failures are ignored.
void sync_folder(const std::filesystem::path& folder) noexcept {
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

void write_all(int fd, std::string_view bytes) {
  // write may take only part of the bytes, so the rest is offered again.
  while (!bytes.empty()) {
    const ssize_t put = ::write(fd, bytes.data(), bytes.size());
    if (put < 0) {
      if (errno == EINTR) continue;
      fail(errno);
    }
    bytes.remove_prefix(static_cast<std::size_t>(put));
  }
}

void replace_file(const std::filesystem::path& target, const std::function<void(int fd)>& fill,
                  const std::filesystem::path& temporary) {
  Temporary file = open_temporary(target, temporary);
  if (::fchmod(file.fd(), mode_for(target)) != 0) fail(errno);
  fill(file.fd());
  // Synced before the rename, so that after a crash the target's name does not lead to unwritten
  // data.
  if (::fsync(file.fd()) != 0) fail(errno);
  file.close();
  if (::rename(file.path().c_str(), target.c_str()) != 0) fail(errno);
  // The temporary name no longer belongs to this file, so the destructor must not unlink it.
  file.renamed();
  sync_folder(target.parent_path());
}

void replace_file_contents(const std::filesystem::path& target, std::string_view contents,
                           const std::filesystem::path& temporary) {
  replace_file(target, [&](int fd) { write_all(fd, contents); }, temporary);
}

}  // namespace quillmar::framework
