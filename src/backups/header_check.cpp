/*
 * Judges from a file's size and its first 32 bytes whether it can be a whole SQLite database.
 * header_problem runs the tests from cheapest to most specific and returns the first message that
 * applies. check_header throws that message, header_intact reduces it to yes or no, and
 * verify_copy adds a comparison with the live database's size.
 */
#include "backups/header_check.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>

#include "backups/database_size.h"
#include "backups/files.h"
#include "framework/command.h"

namespace quillmar::backups {
namespace {

constexpr std::size_t kHeaderBytes = 32;
constexpr std::uint64_t kSmallestCatalogue = 512;
constexpr char kMagic[16] = "SQLite format 3";  // with its terminating zero byte

// Reads exactly the first 32 bytes; a file ending early counts as unreadable.
bool read_header(const std::filesystem::path& path, std::array<unsigned char, kHeaderBytes>& header) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  std::size_t have = 0;
  while (have < header.size()) {
    // A read may return fewer bytes than asked for, so the loop goes on until the header is full,
    // the file ends or an error other than an interruption occurs.
    const ssize_t got = ::read(fd, header.data() + have, header.size() - have);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    have += static_cast<std::size_t>(got);
  }
  ::close(fd);
  return have == header.size();
}

// The first byte is the most significant: 0x10 0x00 gives 4096. At most four bytes fit the result.
std::uint32_t big_endian(const unsigned char* bytes, int count) {
  std::uint32_t value = 0;
  for (int i = 0; i < count; ++i) value = (value << 8) | bytes[i];
  return value;
}

// The problem with the file, or nothing when it looks whole.
std::optional<std::string> header_problem(const std::filesystem::path& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return "The file isn’t there any more.";
  const auto size = static_cast<std::uint64_t>(info.st_size);
  if (size == 0) return "The file is empty — your cloud folder may have moved its contents off this disk.";
  if (size < kSmallestCatalogue) return "Too small to be a catalog.";

  std::array<unsigned char, kHeaderBytes> header{};
  if (!read_header(path, header)) return "The file can’t be read.";
  if (std::memcmp(header.data(), kMagic, sizeof kMagic) != 0) return "That isn’t a quillmar catalog.";

  std::uint64_t page_size = big_endian(&header[16], 2);
  // The two-byte field cannot hold 65536, so SQLite stores that page size as 1.
  if (page_size == 1) page_size = 65536;
  // A power of two shares no bits with the number below it, as with 4096 and 4095. Zero passes
  // this test too and is caught by the lower limit.
  const bool power_of_two = (page_size & (page_size - 1)) == 0;
  if (page_size < 512 || !power_of_two) return "The file header is damaged.";

  const std::uint64_t page_count = big_endian(&header[28], 4);
  // A page count of 0 means the header does not record one, so the size cannot be judged. With
  // 4096-byte pages and a count of 10, anything under 40960 bytes is incomplete, while a longer
  // file passes.
  if (page_count != 0 && size < page_size * page_count)
    return "Only part of the file is here — let your cloud folder finish downloading it.";
  return std::nullopt;
}

}  // namespace

void check_header(const std::filesystem::path& path) {
  if (auto problem = header_problem(path)) throw framework::CommandError(*problem);
}

bool header_intact(const std::filesystem::path& path) { return !header_problem(path); }

void verify_copy(const std::filesystem::path& live, const std::filesystem::path& copy) {
  if (auto problem = header_problem(copy)) throw framework::CommandError("The copy is damaged: " + *problem);
  const std::uintmax_t copy_size = size_of(copy);
  const std::uintmax_t live_size = database_size(live);
  if (copy_size != live_size) {
    throw framework::CommandError("The copy is " + std::to_string(copy_size) + " bytes, the catalog " +
                                  std::to_string(live_size) + ".");
  }
}

}  // namespace quillmar::backups
