/*
 * Finds one named stream in a compound file and returns its bytes. The constructor checks the
 * header and loads the sector table (FAT), in which each entry names the next sector of a chain;
 * stream() then walks the directory chain to find the entry and follows that entry's own chain.
 * Streams below the header's cutoff live in 64-byte pieces inside a container stream, with a table
 * of their own. The file is only viewed, so it must outlive the object.
 */
#include "spreadsheets/readers/compound_file.h"

#include <cstdint>
#include <vector>

#include "spreadsheets/readers/byte_reader.h"
#include "workbook_package/zip_package.h"

namespace quillmar::spreadsheets {
namespace {

constexpr std::string_view kSignature = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";
constexpr std::uint32_t kEndOfChain = 0xFFFFFFFE;
constexpr std::uint32_t kFreeSector = 0xFFFFFFFF;
constexpr std::size_t kEntrySize = 128;

[[noreturn]] void damaged() { throw CommandError("The workbook is damaged: its sector chains are broken."); }

std::uint32_t u32_at(std::string_view bytes, std::size_t at) {
  // substr would throw std::out_of_range for a start past the end; this keeps it a CommandError.
  // ByteReader handles fewer than four bytes left.
  if (at > bytes.size()) damaged();
  ByteReader in(bytes.substr(at), "the compound file");
  return in.u32();
}

class CompoundFile {
 public:
  explicit CompoundFile(std::string_view file) : file_(file) {
    if (file.size() < 512 || file.substr(0, 8) != kSignature) {
      throw CommandError("The file is not an Excel 97–2003 workbook.");
    }
    ByteReader header(file.substr(0, 512), "the compound file header");
    header.skip(0x1A);
    major_version_ = header.u16();
    header.skip(2);
    const std::uint16_t sector_shift = header.u16();
    const std::uint16_t mini_shift = header.u16();
    if ((sector_shift != 9 && sector_shift != 12) || mini_shift != 6) damaged();
    // The shift gives 512 or 4096 bytes, the two sizes accepted above.
    sector_size_ = std::size_t{1} << sector_shift;
    sector_count_ = file.size() / sector_size_;  // the header takes the first slot
    header.skip(10);
    const std::uint32_t fat_sectors = header.u32();
    first_directory_ = header.u32();
    header.skip(4);
    mini_cutoff_ = header.u32();
    first_mini_fat_ = header.u32();
    header.skip(4);
    std::uint32_t difat_sector = header.u32();
    header.skip(4);
    std::vector<std::uint32_t> fat_list;
    for (int i = 0; i < 109; ++i) fat_list.push_back(header.u32());
    const std::size_t per_sector = sector_size_ / 4;
    // The header lists the first 109 FAT sectors; further ones come from this chain. The last
    // entry of each sector links to the next, so a 512-byte sector holds 127 list entries and one
    // link.
    for (std::size_t hops = 0; difat_sector != kEndOfChain && difat_sector != kFreeSector; ++hops) {
      // A chain longer than the file has sectors must loop.
      if (hops > sector_count_) damaged();
      const std::string_view sector = sector_at(difat_sector);
      for (std::size_t i = 0; i + 1 < per_sector; ++i) fat_list.push_back(u32_at(sector, i * 4));
      difat_sector = u32_at(sector, (per_sector - 1) * 4);
    }
    if (fat_sectors > sector_count_) damaged();
    // Entries past the stated count are unused slots and are not followed.
    for (std::size_t i = 0; i < fat_list.size() && i < fat_sectors; ++i) {
      const std::string_view sector = sector_at(fat_list[i]);
      for (std::size_t k = 0; k < per_sector; ++k) fat_.push_back(u32_at(sector, k * 4));
    }
  }

  std::optional<std::string> stream(std::string_view name) {
    // The directory has no stated length here, so its chain is read to the end marker.
    const std::string directory = chain(first_directory_, fat_, [&](std::uint32_t s) { return sector_at(s); },
                                        sector_size_, std::string::npos);
    for (std::size_t at = 0; at + kEntrySize <= directory.size(); at += kEntrySize) {
      const std::string_view entry = std::string_view(directory).substr(at, kEntrySize);
      const auto type = static_cast<unsigned char>(entry[0x42]);
      // Only entries of type 2, streams, are compared; a storage with the same name is passed
      // over.
      if (type != 2 || !named(entry, name)) continue;
      const std::uint32_t start = u32_at(entry, 0x74);
      std::uint64_t size = u32_at(entry, 0x78);
      // The upper half of the size counts only from major version 4 on; in older files it is
      // ignored.
      if (major_version_ >= 4) size |= std::uint64_t{u32_at(entry, 0x7C)} << 32;
      if (size > file_.size()) damaged();
      // The cutoff decides which table `start` indexes: the FAT at or above it, the mini FAT below
      // it.
      if (size >= mini_cutoff_) {
        return chain(start, fat_, [&](std::uint32_t s) { return sector_at(s); }, sector_size_, size);
      }
      return mini_stream_bytes(directory, start, size);
    }
    return std::nullopt;
  }

 private:
  static bool named(std::string_view entry, std::string_view wanted) {
    const std::uint16_t length = static_cast<std::uint16_t>(static_cast<unsigned char>(entry[0x40]) |
                                                            (static_cast<unsigned char>(entry[0x41]) << 8));
    // The stored length is in bytes and includes the closing zero unit: "Workbook" has 18, and 18
    // / 2 - 1 = 8 letters.
    if (length < 2 || length > 64 || std::size_t{length} / 2 - 1 != wanted.size()) return false;
    for (std::size_t i = 0; i < wanted.size(); ++i) {
      const auto low = static_cast<unsigned char>(entry[i * 2]);
      // A nonzero high byte means a character outside Latin-1, which cannot match an ASCII name.
      if (entry[i * 2 + 1] != 0) return false;
      auto fold = [](unsigned char c) { return (c >= 'A' && c <= 'Z') ? c - 'A' + 'a' : c; };
      if (fold(low) != fold(static_cast<unsigned char>(wanted[i]))) return false;
    }
    return true;
  }

  std::string_view sector_at(std::uint32_t sector) const {
    // Sector 0 follows the header's slot: with 512-byte sectors it starts at byte 512 and sector 1
    // at 1024. The last sector of the file may come back short.
    const std::size_t at = (std::size_t{sector} + 1) * sector_size_;
    if (at >= file_.size()) damaged();
    return file_.substr(at, sector_size_);
  }

  // Joins the units of a chain from `start`, for both FAT and mini FAT. A `size` of npos means up
  // to the end marker; otherwise the walk ends once `size` bytes are there and the surplus of the
  // last unit is cut off. A size of 0 returns an empty string without looking at `start`.
  template <class SectorFn>
  std::string chain(std::uint32_t start, const std::vector<std::uint32_t>& table, SectorFn sector_fn,
                    std::size_t unit, std::uint64_t size) const {
    std::string out;
    std::size_t hops = 0;
    for (std::uint32_t s = start; s != kEndOfChain && out.size() < size; s = table[s]) {
      // The range check also catches the free marker; more hops than table entries mean a loop.
      if (s >= table.size() || ++hops > table.size()) damaged();
      out.append(sector_fn(s));
      // A short unit is accepted only as the one that completes the stream, since bytes after it
      // would be misplaced.
      if (out.size() % unit != 0 && out.size() < size) damaged();
    }
    if (size == std::string::npos) return out;
    if (out.size() < size) damaged();
    out.resize(size);
    return out;
  }

  std::string mini_stream_bytes(const std::string& directory, std::uint32_t start, std::uint64_t size) {
    if (directory.size() < kEntrySize) damaged();
    // The first directory entry is the root, whose chain holds the container of the small pieces.
    const std::string_view root = std::string_view(directory).substr(0, kEntrySize);
    const std::string container = chain(u32_at(root, 0x74), fat_, [&](std::uint32_t s) { return sector_at(s); },
                                        sector_size_, std::min<std::uint64_t>(u32_at(root, 0x78), file_.size()));
    const std::string mini_fat_bytes = chain(first_mini_fat_, fat_, [&](std::uint32_t s) { return sector_at(s); },
                                             sector_size_, std::string::npos);
    std::vector<std::uint32_t> mini_fat;
    for (std::size_t at = 0; at + 4 <= mini_fat_bytes.size(); at += 4) mini_fat.push_back(u32_at(mini_fat_bytes, at));
    const std::string_view container_view = container;
    return chain(start, mini_fat, [&](std::uint32_t s) {
      // Mini sectors count from the container's start with no header slot: number 3 covers bytes
      // 192 to 255.
      const std::size_t at = std::size_t{s} * 64;
      if (at + 64 > container_view.size()) damaged();
      return container_view.substr(at, 64);
    }, 64, size);
  }

  std::string_view file_;
  std::uint16_t major_version_ = 3;
  std::size_t sector_size_ = 512;
  std::size_t sector_count_ = 0;
  std::uint32_t first_directory_ = kEndOfChain;
  std::uint32_t mini_cutoff_ = 4096;
  std::uint32_t first_mini_fat_ = kEndOfChain;
  std::vector<std::uint32_t> fat_;
};

}  // namespace

std::optional<std::string> read_compound_stream(std::string_view file, std::string_view name) {
  CompoundFile compound(file);
  return compound.stream(name);
}

}  // namespace quillmar::spreadsheets
