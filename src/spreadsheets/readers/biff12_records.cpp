/*
 * Cuts a byte stream into BIFF12 records and hands each to a callback until it asks to stop. Both
 * entry points use drain(), which consumes whole records only and reports how far it got. For a
 * part streamed from the package the unfinished tail is kept and joined to the next chunk; a tail
 * left at the very end is damage.
 */
#include "spreadsheets/readers/biff12_records.h"

#include <optional>

#include "spreadsheets/workbook.h"

namespace quillmar::spreadsheets {
namespace {

// No record of a sheet, string table or style part comes near this.
constexpr std::uint32_t kRecordLimit = 16u << 20;

struct Header {
  std::uint32_t type, size;
  std::size_t length;
};

// The header at the start of `bytes`, or nothing when more bytes are needed.
std::optional<Header> header_at(std::string_view bytes, const std::string& part) {
  std::size_t at = 0;
  auto byte = [&]() -> std::optional<std::uint32_t> {
    if (at >= bytes.size()) return std::nullopt;
    return static_cast<unsigned char>(bytes[at++]);
  };
  Header header{0, 0, 0};
  // Low seven bits first, and a clear high bit ends the number: 0x93 0x01 gives 0x13 + (1 << 7) =
  // 147. The type stops after two bytes whatever the second one's high bit says.
  for (int i = 0; i < 2; ++i) {
    const auto b = byte();
    if (!b) return std::nullopt;
    header.type |= (*b & 0x7F) << (7 * i);
    if (!(*b & 0x80)) break;
  }
  for (int i = 0; i < 4; ++i) {
    const auto b = byte();
    if (!b) return std::nullopt;
    header.size |= (*b & 0x7F) << (7 * i);
    if (!(*b & 0x80)) break;
  }
  // Checked before the record's bytes have arrived, so a false size fails here instead of making
  // the caller buffer up to it.
  if (header.size > kRecordLimit) {
    throw CommandError("The workbook is damaged: a record in “" + part + "” claims " + std::to_string(header.size) +
                    " bytes.");
  }
  header.length = at;
  return header;
}

// Consumes every whole record at the start of `bytes`; answers how many bytes
// it used, or npos when `on_record` asked to stop.
std::size_t drain(std::string_view bytes, const std::string& part,
                  const std::function<bool(std::uint32_t, std::string_view)>& on_record) {
  std::size_t used = 0;
  while (true) {
    const auto header = header_at(bytes.substr(used), part);
    // The header fits in what is left, so the subtraction cannot wrap. `used` stays at the start
    // of an incomplete record, whose header is parsed again on the next call.
    if (!header || bytes.size() - used - header->length < header->size) return used;
    if (!on_record(header->type, bytes.substr(used + header->length, header->size))) return std::string_view::npos;
    used += header->length + header->size;
  }
}

[[noreturn]] void truncated(const std::string& part) {
  throw CommandError("The workbook is damaged: “" + part + "” ends in the middle of a record.");
}

}  // namespace

void read_biff12_bytes(std::string_view bytes, const std::string& part,
                       const std::function<bool(std::uint32_t, std::string_view)>& on_record) {
  const std::size_t used = drain(bytes, part, on_record);
  if (used != std::string_view::npos && used != bytes.size()) truncated(part);
}

void read_biff12_part(const workbook_package::ZipPackage& package, const std::string& stored,
                      const std::function<bool(std::uint32_t, std::string_view)>& on_record) {
  std::string pending;
  bool stopped = false;
  package.read(stored, 64 * 1024, [&](std::string_view chunk) {
    pending.append(chunk);
    const std::size_t used = drain(pending, stored, on_record);
    if (used == std::string_view::npos) {
      stopped = true;
      return false;
    }
    // The views given to on_record point into `pending`, so they are good only during the
    // callback.
    pending.erase(0, used);
    return true;
  });
  // After a stop, leftover bytes are expected and say nothing about damage.
  if (!stopped && !pending.empty()) truncated(stored);
}

}  // namespace quillmar::spreadsheets
