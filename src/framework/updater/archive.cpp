/*
 * Reads a gzip-compressed tar as a stream, one header block at a time, and recreates its files,
 * folders and symbolic links under the target folder. Long-name records ahead of an entry are held
 * until that entry's header arrives, then used in place of its short fields. Each entry's path is
 * cleaned and its parent folders checked before anything is created for it. The reader has one
 * shared position, so each branch that goes on must consume exactly its entry's padded data, or
 * the next header would be read from the middle of a file.
 */
#include "framework/updater/archive.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "framework/command.h"
#include "framework/replace_file.h"
#include "framework/system_text.h"

namespace quillmar::framework::updater {
namespace {

namespace fs = std::filesystem;

// Tar works in blocks of this size: a header fills one, and an entry's data is padded up to a
// multiple of it.
constexpr std::size_t kBlock = 512;
// Far above any build of ours; stops an archive that unpacks without end.
constexpr std::uint64_t kMaxUnpacked = 4ull << 30;
// Long names and pax records are held in memory whole, so their size is bounded separately from
// file data.
constexpr std::size_t kMaxLongName = 64 * 1024;

[[noreturn]] void damaged() { throw CommandError("the update archive is damaged"); }

// Owns the zlib handle and hides short reads, so callers see full blocks, a clean end or an
// exception.
class GzipReader {
 public:
  explicit GzipReader(const fs::path& file) : file_(gzopen(file.c_str(), "rb")) {
    // gzopen can fail without setting errno; EIO then keeps the message from reading as success.
    if (!file_) throw CommandError(system_text(errno ? errno : EIO));
  }
  ~GzipReader() { gzclose(file_); }
  GzipReader(const GzipReader&) = delete;
  GzipReader& operator=(const GzipReader&) = delete;

  // Fills `size` bytes exactly; false at a clean end before the first byte.
  bool read(void* into, std::size_t size) {
    std::size_t have = 0;
    while (have < size) {
      const int got = gzread(file_, static_cast<char*>(into) + have, static_cast<unsigned>(size - have));
      if (got < 0) damaged();
      if (got == 0) {
        if (have == 0) return false;
        // The stream stopped partway through a request, so a block was cut.
        damaged();
      }
      have += static_cast<std::size_t>(got);
    }
    return true;
  }

  // For data a header has promised, where even a clean end means a cut archive.
  void must_read(void* into, std::size_t size) {
    if (!read(into, size)) damaged();
  }

 private:
  gzFile file_;
};

// Reads a numeric header field: leading spaces are skipped and the first character that is not an
// octal digit ends it. "00000001750" gives 1000, and a blank field gives 0.
std::uint64_t octal_field(const char* field, std::size_t size) {
  // Base-256 for large values, as GNU tar writes them.
  if (static_cast<unsigned char>(field[0]) & 0x80) {
    std::uint64_t value = static_cast<unsigned char>(field[0]) & 0x7f;
    for (std::size_t i = 1; i < size; ++i) {
      // The next shift by 8 would push set bits out of the 64-bit value.
      if (value >> 56) damaged();
      value = (value << 8) | static_cast<unsigned char>(field[i]);
    }
    return value;
  }
  std::uint64_t value = 0;
  std::size_t i = 0;
  while (i < size && field[i] == ' ') ++i;
  for (; i < size && field[i] >= '0' && field[i] <= '7'; ++i) {
    if (value >> 60) damaged();
    value = value * 8 + static_cast<std::uint64_t>(field[i] - '0');
  }
  return value;
}

// Header text is NUL-terminated only when shorter than its field; a name that fills the field has
// no terminator.
std::string text_field(const char* field, std::size_t size) {
  std::size_t length = 0;
  while (length < size && field[length] != '\0') ++length;
  return std::string(field, length);
}

// The sum covers the header's unsigned bytes, with the checksum's own eight bytes (148 to 155)
// counted as spaces, since they could not include themselves.
bool checksum_matches(const std::array<char, kBlock>& header) {
  std::uint64_t sum = 0;
  for (std::size_t i = 0; i < kBlock; ++i) {
    sum += (i >= 148 && i < 156) ? ' ' : static_cast<unsigned char>(header[i]);
  }
  return sum == octal_field(header.data() + 148, 8);
}

// The entry's path made safe, or none when it leads out of the folder.
std::optional<fs::path> inside(std::string_view name) {
  if (name.empty() || name.front() == '/') return std::nullopt;
  fs::path relative;
  // Rebuilding from the parts drops "." and doubled slashes: "./bin//app" becomes "bin/app", and
  // "./" becomes an empty path, which the caller takes as the folder itself.
  for (const auto& part : fs::path(name)) {
    if (part == "..") return std::nullopt;
    if (part.empty() || part == ".") continue;
    relative /= part;
  }
  return relative;
}

// Where a link at `entry` pointing to `target` leads, relative to the folder,
// or none when it leads out.
bool link_stays_inside(const fs::path& entry, std::string_view target) {
  if (target.empty() || target.front() == '/') return false;
  // Counts levels below the folder, starting from the link's own parent. For an entry "lib/a/x",
  // the target "../../bin/y" goes 2, 1, 0, 1, 2 and passes, while "../../../y" reaches -1 and is
  // refused.
  int depth = 0;
  for (const auto& part : entry.parent_path()) {
    if (!part.empty() && part != ".") ++depth;
  }
  for (const auto& part : fs::path(target)) {
    if (part == "..") {
      if (--depth < 0) return false;
    } else if (!part.empty() && part != ".") {
      ++depth;
    }
  }
  return true;
}

// Every folder on the way to `relative` is a real folder, never a link.
void check_parents(const fs::path& into, const fs::path& relative) {
  fs::path at = into;
  for (const auto& part : relative.parent_path()) {
    at /= part;
    struct stat info {};
    // lstat reports a link itself rather than what it points to, so a link to a folder fails the
    // S_ISDIR test below. Missing parents are created, as an archive may list a file without its
    // folders.
    if (::lstat(at.c_str(), &info) != 0) {
      if (errno != ENOENT) throw CommandError(system_text(errno));
      if (::mkdir(at.c_str(), 0755) != 0) throw CommandError(system_text(errno));
    } else if (!S_ISDIR(info.st_mode)) {
      throw CommandError("the update archive holds " + relative.string() + ", which leads out of its folder");
    }
  }
}

void skip(GzipReader& reader, std::uint64_t size) {
  std::array<char, kBlock> block;
  for (std::uint64_t left = (size + kBlock - 1) / kBlock; left > 0; --left) reader.must_read(block.data(), kBlock);
}

// Reads the padding too, then cuts it off: a size of 700 consumes 1024 bytes and returns 700.
std::string read_data(GzipReader& reader, std::uint64_t size) {
  if (size > kMaxLongName) damaged();
  std::string data(static_cast<std::size_t>((size + kBlock - 1) / kBlock * kBlock), '\0');
  reader.must_read(data.data(), data.size());
  data.resize(static_cast<std::size_t>(size));
  return data;
}

// "path" and "linkpath" of a pax extended header: records "LEN key=value\n".
void read_pax(const std::string& data, std::optional<std::string>& name, std::optional<std::string>& link) {
  // LEN counts the whole record, its own digits and the newline included. In "21
  // path=dir/file.txt\n" the space is at 2, so 17 characters from 3 on form "path=dir/file.txt".
  // Keys other than the two wanted are passed over.
  std::size_t at = 0;
  while (at < data.size()) {
    const auto space = data.find(' ', at);
    if (space == std::string::npos) damaged();
    std::size_t length = 0;
    for (std::size_t i = at; i < space; ++i) {
      if (data[i] < '0' || data[i] > '9') damaged();
      length = length * 10 + static_cast<std::size_t>(data[i] - '0');
      // Checked at each digit, so a long run of digits cannot overflow the length.
      if (length > data.size()) damaged();
    }
    if (length <= space - at + 1 || at + length > data.size() || data[at + length - 1] != '\n') damaged();
    const std::string record = data.substr(space + 1, at + length - space - 2);
    const auto equals = record.find('=');
    if (equals != std::string::npos) {
      const std::string key = record.substr(0, equals), value = record.substr(equals + 1);
      if (key == "path") name = value;
      if (key == "linkpath") link = value;
    }
    at += length;
  }
}

void write_entry(GzipReader& reader, const fs::path& path, std::uint64_t size, mode_t mode) {
  // O_EXCL makes a second entry of the same name fail instead of overwriting the first, and
  // neither flag set lets an existing link be followed.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode & 0777);
  if (fd < 0) throw CommandError(system_text(errno));
  struct Closing {
    int fd;
    ~Closing() { ::close(fd); }
  } closing{fd};
  std::array<char, kBlock * 64> buffer;
  std::uint64_t left = size;
  while (left > 0) {
    // For 40000 bytes the first round reads and writes 32768; the second reads 7680, padding
    // included, and writes the remaining 7232.
    const std::size_t padded = static_cast<std::size_t>(std::min<std::uint64_t>(buffer.size(), (left + kBlock - 1) / kBlock * kBlock));
    reader.must_read(buffer.data(), padded);
    const std::size_t useful = static_cast<std::size_t>(std::min<std::uint64_t>(padded, left));
    write_all(fd, std::string_view(buffer.data(), useful));
    left -= useful;
  }
  // The umask may have taken bits the archive asked for.
  if (::fchmod(fd, mode & 0777) != 0) throw CommandError(system_text(errno));
}

}  // namespace

void unpack_archive(const fs::path& archive, const fs::path& into) {
  GzipReader reader(archive);
  std::uint64_t unpacked = 0;
  std::optional<std::string> long_name, long_link;
  std::array<char, kBlock> header;
  bool ended = false;
  while (reader.read(header.data(), kBlock)) {
    if (std::all_of(header.begin(), header.end(), [](char c) { return c == '\0'; })) {
      ended = true;
      break;
    }
    if (!checksum_matches(header)) damaged();
    const char type = header[156];
    const std::uint64_t size = octal_field(header.data() + 124, 12);
    if (type == 'L' || type == 'K' || type == 'x') {
      const std::string data = read_data(reader, size);
      // GNU long names carry a terminating NUL, which text_field removes.
      if (type == 'L') long_name = text_field(data.data(), data.size());
      if (type == 'K') long_link = text_field(data.data(), data.size());
      if (type == 'x') read_pax(data, long_name, long_link);
      continue;
    }
    if (type == 'g') {
      skip(reader, size);
      continue;
    }
    std::string name = text_field(header.data(), 100);
    const std::string prefix = text_field(header.data() + 345, 155);
    // The prefix field has this meaning only in ustar headers, where it holds the front part of a
    // path too long for 100 bytes.
    if (std::string_view(header.data() + 257, 5) == "ustar" && !prefix.empty()) name = prefix + "/" + name;
    if (long_name) name = *long_name;
    const std::string link = long_link ? *long_link : text_field(header.data() + 157, 100);
    // Long names belong to one entry; kept, they would rename the following ones.
    long_name.reset();
    long_link.reset();

    const auto relative = inside(name);
    if (!relative) throw CommandError("the update archive holds " + name + ", which leads out of its folder");
    if (relative->empty()) {  // the folder itself, "./"
      skip(reader, type == '5' ? 0 : size);
      continue;
    }
    check_parents(into, *relative);
    const fs::path target = into / *relative;
    const auto mode = static_cast<mode_t>(octal_field(header.data() + 100, 8));
    if (type == '0' || type == '\0' || type == '7') {
      unpacked += size;
      if (unpacked > kMaxUnpacked) throw CommandError("the update archive unpacks to more than 4 GB");
      write_entry(reader, target, size, mode);
    } else if (type == '5') {
      struct stat info {};
      // The folder may already be there, made by check_parents for an earlier entry or listed
      // before.
      if (::lstat(target.c_str(), &info) == 0) {
        if (!S_ISDIR(info.st_mode)) throw CommandError("the update archive holds " + name + " twice");
      } else if (::mkdir(target.c_str(), 0755) != 0) {
        throw CommandError(system_text(errno));
      }
      ::chmod(target.c_str(), (mode & 0777) | 0700);
      skip(reader, size);
    } else if (type == '2') {
      if (!link_stays_inside(*relative, link)) {
        throw CommandError("the update archive holds " + name + ", which leads out of its folder");
      }
      if (::symlink(link.c_str(), target.c_str()) != 0) throw CommandError(system_text(errno));
      skip(reader, size);
    } else if (type == '1') {
      throw CommandError("the update archive holds " + name + ", a hard link");
    } else {
      throw CommandError("the update archive holds " + name + ", which is not a file, folder or link");
    }
  }
  // A file cut exactly between blocks looks like a clean end, so the all-zero block is required as
  // proof that the archive is complete.
  if (!ended) damaged();
}

}  // namespace quillmar::framework::updater
