#include "waveform/kept_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <string>

namespace quillmar::waveform {
namespace {

constexpr std::size_t kFileSize = kMagic.size() + std::tuple_size_v<Peaks>;

bool write_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t wrote = ::write(fd, bytes.data(), bytes.size());
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(wrote));
  }
  return true;
}

// Up to `limit` bytes from the start of `file`; nothing when it cannot be read.
std::optional<std::string> read_start(const std::filesystem::path& file, std::size_t limit) {
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  std::string bytes(limit, '\0');
  std::size_t got = 0;
  bool failed = false;
  while (got < limit) {
    const ssize_t n = ::read(fd, bytes.data() + got, limit - got);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      failed = n < 0;
      break;
    }
    got += static_cast<std::size_t>(n);
  }
  ::close(fd);
  if (failed) return std::nullopt;
  bytes.resize(got);
  return bytes;
}

// "NAME.PID-N.tmp" beside `file`, created exclusively; -1 when that fails.
int create_temporary(const std::filesystem::path& file, std::filesystem::path& temporary) {
  static std::atomic<std::uint64_t> counter{0};
  for (int attempt = 0; attempt < 8; ++attempt) {
    temporary = file;
    temporary += "." + std::to_string(::getpid()) + "-" + std::to_string(counter++) + ".tmp";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

}  // namespace

std::optional<Peaks> read_kept(const std::filesystem::path& file) {
  // One byte more than a peaks file tells a longer file apart.
  const auto bytes = read_start(file, kFileSize + 1);
  if (!bytes || bytes->size() != kFileSize || !bytes->starts_with(kMagic)) return std::nullopt;

  const timespec times[2] = {{0, UTIME_OMIT}, {0, UTIME_NOW}};
  ::utimensat(AT_FDCWD, file.c_str(), times, 0);

  Peaks peaks;
  std::memcpy(peaks.data(), bytes->data() + kMagic.size(), peaks.size());
  return peaks;
}

bool write_replacing(const std::filesystem::path& file, std::string_view contents) {
  std::filesystem::path temporary;
  const int fd = create_temporary(file, temporary);
  if (fd < 0) return false;
  const bool written = write_all(fd, contents);
  const bool closed = ::close(fd) == 0;
  if (!written || !closed || ::rename(temporary.c_str(), file.c_str()) != 0) {
    ::unlink(temporary.c_str());
    return false;
  }
  return true;
}

std::optional<std::string> read_ref(const std::filesystem::path& file) {
  // A ref holds a 36-byte name; a file far longer is not one of ours.
  const auto text = read_start(file, 4096);
  if (!text) return std::nullopt;
  constexpr std::string_view kSpace = " \t\n\v\f\r";
  const auto first = text->find_first_not_of(kSpace);
  if (first == std::string::npos) return std::string();
  return text->substr(first, text->find_last_not_of(kSpace) - first + 1);
}

bool write_kept(const std::filesystem::path& file, const Peaks& peaks) {
  std::string contents(kMagic);
  contents.append(reinterpret_cast<const char*>(peaks.data()), peaks.size());
  return write_replacing(file, contents);
}

}  // namespace quillmar::waveform
