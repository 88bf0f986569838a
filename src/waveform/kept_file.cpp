#include "waveform/kept_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "framework/command.h"
#include "framework/replace_file.h"

namespace quillmar::waveform {
namespace {

constexpr std::size_t kFileSize = kMagic.size() + std::tuple_size_v<Peaks>;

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
  try {
    // One temporary name per file: a crash leaves at most that one behind,
    // and the next write of the same file starts by removing it.
    framework::replace_file_contents(file, contents, file.string() + ".tmp");
    return true;
  } catch (const framework::CommandError&) {
    return false;
  }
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
