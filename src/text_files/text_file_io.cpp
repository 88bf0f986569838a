#include "text_files/text_file_io.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "framework/command.h"
#include "framework/replace_file.h"
#include "framework/system_text.h"
#include "framework/regular_file.h"
#include "text_files/decode.h"

namespace quillmar::text_files {
namespace {

[[noreturn]] void fail(int error) { throw framework::CommandError(framework::system_text(error)); }

}  // namespace

std::string read_text_file(const std::filesystem::path& path) {
  const framework::RegularFile file(path);
  if (file.size() > kTextFileByteLimit) throw framework::CommandError(kTextFileTooLarge);
  std::string bytes;
  bytes.reserve(static_cast<std::size_t>(file.size()));
  char buffer[65536];
  for (;;) {
    const ssize_t got = ::read(file.fd(), buffer, sizeof buffer);
    if (got < 0) {
      if (errno == EINTR) continue;
      fail(errno);
    }
    if (got == 0) break;
    bytes.append(buffer, static_cast<std::size_t>(got));
    // The file may grow while it is read.
    if (bytes.size() > kTextFileByteLimit) throw framework::CommandError(kTextFileTooLarge);
  }
  return decode_text_bytes(bytes);
}

void save_text_file(const std::filesystem::path& path, std::string_view contents) {
  framework::replace_file_contents(path, contents);
}

}  // namespace quillmar::text_files
