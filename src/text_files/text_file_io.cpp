#include "text_files/text_file_io.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "framework/command.h"
#include "framework/replace_file.h"
#include "framework/system_text.h"
#include "text_files/decode.h"

namespace quillmar::text_files {
namespace {

[[noreturn]] void fail(int error) { throw framework::CommandError(framework::system_text(error)); }

}  // namespace

std::string read_text_file(const std::filesystem::path& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) fail(errno);
  std::string bytes;
  char buffer[65536];
  for (;;) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0) {
      if (errno == EINTR) continue;
      const int error = errno;
      ::close(fd);
      fail(error);
    }
    if (got == 0) break;
    bytes.append(buffer, static_cast<std::size_t>(got));
  }
  ::close(fd);
  return decode_text_bytes(bytes);
}

void save_text_file(const std::filesystem::path& path, std::string_view contents) {
  framework::replace_file_contents(path, contents);
}

}  // namespace quillmar::text_files
