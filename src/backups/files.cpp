/*
 * Does the low-level file work for the backup code, turning failed system calls into CommandError.
 * Atomic writes go to a temporary name beside the target that carries the process id, and replace
 * the target once complete. part_owner reads that id back from a name, which lets
 * remove_stale_parts delete what ended processes left behind.
 */
#include "backups/files.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <stdexcept>
#include <vector>

#include "framework/command.h"
#include "framework/replace_file.h"
#include "framework/system_text.h"

namespace quillmar::backups {
namespace {

constexpr const char* kPartSuffix = ".part";

// Call this straight after the failing call, since any later library call may overwrite errno.
[[noreturn]] void fail_with_errno() { throw framework::CommandError(framework::system_text(errno)); }

// Owns one open file descriptor. The constructor throws on a negative number, so it can wrap
// ::open directly, and copying is barred because two owners would close the same number twice.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {
    if (fd_ < 0) fail_with_errno();
  }
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }
  // Closing reports late write errors of some file systems (network, FUSE).
  void close() {
    const int fd = fd_;
    // Cleared before closing, so that when close fails and throws, the destructor does not close
    // the number again; by then another thread's file might have it.
    fd_ = -1;
    if (::close(fd) != 0) fail_with_errno();
  }

 private:
  int fd_;
};

// Copies what is left of `from` by reading and writing.
void copy_by_reading(int from, int to) {
  std::vector<char> buffer(1 << 20);
  while (true) {
    const ssize_t got = ::read(from, buffer.data(), buffer.size());
    if (got < 0) {
      if (errno == EINTR) continue;
      fail_with_errno();
    }
    if (got == 0) return;
    framework::write_all(to, std::string_view(buffer.data(), static_cast<std::size_t>(got)));
  }
}

// The kernel moves the bytes without passing them through this process (or
// shares the blocks, where the file system can); between file systems or
// kinds of file it cannot, the rest is read and written.
void copy_contents(int from, int to) {
  constexpr std::size_t kChunk = std::size_t{1} << 30;
  while (true) {
    // The null offsets make the kernel advance both files' own positions. If the call stops being
    // possible part way, copy_by_reading therefore carries on at the byte where this loop ended.
    const ssize_t moved = ::copy_file_range(from, nullptr, to, nullptr, kChunk, 0);
    if (moved > 0) continue;
    if (moved == 0) return;
    if (errno == EINTR) continue;
    if (errno == EXDEV || errno == EINVAL || errno == ENOSYS || errno == EOPNOTSUPP) break;
    fail_with_errno();
  }
  copy_by_reading(from, to);
}

}  // namespace

std::filesystem::path temp_path_for(const std::filesystem::path& target) { return temp_path_for(target, ::getpid()); }

std::filesystem::path temp_path_for(const std::filesystem::path& target, int pid) {
  return target.parent_path() / ("." + target.filename().string() + "." + std::to_string(pid) + kPartSuffix);
}

// For ".pemdro-tracks.db.4711.part-wal" the journal ending goes first, then ".part", and the
// digits after the last dot give 4711.
std::optional<int> part_owner(std::string_view name) {
  if (!name.starts_with(".")) return std::nullopt;
  for (std::string_view journal : {"-wal", "-shm", "-journal"}) {
    if (name.ends_with(journal)) name.remove_suffix(journal.size());
  }
  if (!name.ends_with(kPartSuffix)) return std::nullopt;
  name.remove_suffix(std::strlen(kPartSuffix));
  const auto dot = name.rfind('.');
  if (dot == std::string_view::npos) return std::nullopt;
  const auto digits = name.substr(dot + 1);
  int pid = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), pid);
  // The digits must fill the whole piece, so "47x" is refused. Zero and negative numbers are
  // refused because kill would take them for process groups.
  if (error != std::errc() || end != digits.data() + digits.size() || pid <= 0) return std::nullopt;
  return pid;
}

bool is_stale_owner(int pid, StaleParts which) {
  if (which == StaleParts::AtStart && pid == ::getpid()) return true;
  // Signal 0 sends nothing and only tests for the process. A refusal for lack of permission means
  // it is running under another user, so only ESRCH counts as ended.
  return ::kill(pid, 0) != 0 && errno == ESRCH;
}

void remove_stale_parts(const std::filesystem::path& folder, StaleParts which) {
  std::error_code error;
  for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    const auto pid = part_owner(it->path().filename().string());
    if (!pid || !is_stale_owner(*pid, which)) continue;
    std::error_code ignored;
    std::filesystem::remove(it->path(), ignored);
  }
}

void create_new_file(const std::filesystem::path& path) {
  // Closed explicitly because the destructor would swallow an error.
  Descriptor(::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644)).close();
}

void sync_file(const std::filesystem::path& path) {
  Descriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (::fsync(file.get()) != 0) fail_with_errno();
}

void copy_file_atomically(const std::filesystem::path& from, const std::filesystem::path& to) {
  Descriptor in(::open(from.c_str(), O_RDONLY | O_CLOEXEC));
  framework::replace_file(to, [&](int out) { copy_contents(in.get(), out); }, temp_path_for(to));
}

void copy_file_new(const std::filesystem::path& from, const std::filesystem::path& to) {
  Descriptor in(::open(from.c_str(), O_RDONLY | O_CLOEXEC));
  // Opened outside the try block: when `to` already exists, O_EXCL makes this throw before the
  // cleanup below could delete someone else's file.
  Descriptor out(::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644));
  try {
    copy_contents(in.get(), out.get());
    // Closing inside the try block lets a late write error remove the incomplete copy as well.
    out.close();
  } catch (...) {
    std::error_code ignored;
    std::filesystem::remove(to, ignored);
    throw;
  }
}

void write_file_atomically(const std::filesystem::path& to, const std::string& contents) {
  framework::replace_file_contents(to, contents, temp_path_for(to));
}

void rename_file(const std::filesystem::path& from, const std::filesystem::path& to) {
  // Replaces an existing `to` in one step, but fails when the two paths lie on different file
  // systems.
  if (::rename(from.c_str(), to.c_str()) != 0) fail_with_errno();
}

std::uintmax_t size_of(const std::filesystem::path& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) fail_with_errno();
  return static_cast<std::uintmax_t>(info.st_size);
}

bool file_exists(const std::filesystem::path& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0;
}

bool is_non_empty_file(const std::filesystem::path& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0;
}

}  // namespace quillmar::backups
