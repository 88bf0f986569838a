#include "spreadsheets/readers/xls_reader.h"

#include <cstring>
#include <map>
#include <optional>
#include <vector>

#include "spreadsheets/number_formats.h"
#include "spreadsheets/readers/byte_reader.h"
#include "spreadsheets/readers/compound_file.h"
#include "spreadsheets/readers/numeric_cell.h"
#include "spreadsheets/readers/string_pool.h"

namespace quillmar::spreadsheets {
namespace {

// BIFF8 record types.
enum : std::uint16_t {
  kFormula = 0x0006,
  kEof = 0x000A,
  kDateMode = 0x0022,
  kFilePass = 0x002F,
  kContinue = 0x003C,
  kSheet = 0x0085,
  kMulRk = 0x00BD,
  kRString = 0x00D6,
  kXf = 0x00E0,
  kSst = 0x00FC,
  kLabelSst = 0x00FD,
  kNumber = 0x0203,
  kLabel = 0x0204,
  kBoolErr = 0x0205,
  kString = 0x0207,
  kRk = 0x027E,
  kFormat = 0x041E,
  kBof = 0x0809,
};

struct Record {
  std::uint16_t type;
  std::string_view data;
};

// Walks the records of the stream from `at`; a length past the stream's end is damage.
class RecordWalk {
 public:
  RecordWalk(std::string_view stream, std::size_t at) : stream_(stream), at_(at) {
    if (at > stream.size()) damaged();
  }

  std::optional<Record> next() {
    if (stream_.size() - at_ < 4) return std::nullopt;
    ByteReader header(stream_.substr(at_, 4), "the workbook stream");
    const std::uint16_t type = header.u16();
    const std::uint16_t length = header.u16();
    if (stream_.size() - at_ - 4 < length) damaged();
    Record record{type, stream_.substr(at_ + 4, length)};
    at_ += 4 + std::size_t{length};
    return record;
  }

  // The records right after the current one while they are CONTINUE records.
  std::vector<std::string_view> continues() {
    std::vector<std::string_view> parts;
    while (stream_.size() - at_ >= 4) {
      ByteReader header(stream_.substr(at_, 4), "the workbook stream");
      if (header.u16() != kContinue) break;
      parts.push_back(next()->data);
    }
    return parts;
  }

  [[noreturn]] static void damaged() {
    throw CommandError("The workbook is damaged: a record in the workbook stream is longer than the stream.");
  }

 private:
  std::string_view stream_;
  std::size_t at_;
};

// A record and its CONTINUE records read as one, where a string's characters
// that cross into the next part start with a fresh flags byte.
class ContinuedReader {
 public:
  explicit ContinuedReader(std::vector<std::string_view> parts) : parts_(std::move(parts)) {}

  bool at_end() {
    while (part_ < parts_.size() && at_ == parts_[part_].size()) next_part();
    return part_ >= parts_.size();
  }

  std::uint8_t u8() {
    if (at_end()) damaged();
    return static_cast<std::uint8_t>(parts_[part_][at_++]);
  }
  std::uint16_t u16() { return static_cast<std::uint16_t>(u8() | (u8() << 8)); }
  std::uint32_t u32() { return u16() | (std::uint32_t{u16()} << 16); }
  void skip(std::uint64_t count) {
    while (count > 0) {
      if (at_end()) damaged();
      const std::size_t step = std::min<std::uint64_t>(count, parts_[part_].size() - at_);
      at_ += step;
      count -= step;
    }
  }

  // An XLUnicodeRichExtendedString.
  std::string rich_string() {
    const std::uint16_t count = u16();
    const std::uint8_t flags = u8();
    const std::uint16_t runs = (flags & 0x08) ? u16() : 0;
    const std::uint32_t extension = (flags & 0x04) ? u32() : 0;
    std::string text;
    bool wide = flags & 0x01;
    for (std::size_t left = count; left > 0;) {
      if (part_ < parts_.size() && at_ == parts_[part_].size()) {
        next_part();
        wide = u8() & 0x01;
      }
      if (part_ >= parts_.size()) damaged();
      const std::size_t unit = wide ? 2 : 1;
      const std::size_t fits = std::min<std::size_t>(left, (parts_[part_].size() - at_) / unit);
      if (fits == 0) damaged();
      const std::string_view bytes = parts_[part_].substr(at_, fits * unit);
      wide ? append_utf16le(text, bytes) : append_latin1(text, bytes);
      at_ += fits * unit;
      left -= fits;
    }
    skip(std::uint64_t{runs} * 4);
    skip(extension);
    return text;
  }

 private:
  void next_part() {
    ++part_;
    at_ = 0;
  }
  [[noreturn]] static void damaged() {
    throw CommandError("The workbook is damaged: its shared strings are shorter than they claim.");
  }

  std::vector<std::string_view> parts_;
  std::size_t part_ = 0, at_ = 0;
};

// An XLUnicodeString: 8- or 16-bit count, a flags byte, the characters.
std::string unicode_string(ByteReader& in, bool short_count) {
  const std::size_t count = short_count ? in.u8() : in.u16();
  const bool wide = in.u8() & 0x01;
  std::string text;
  wide ? append_utf16le(text, in.take(count * 2)) : append_latin1(text, in.take(count));
  return text;
}


class XlsWorkbook : public Workbook {
 public:
  explicit XlsWorkbook(std::string file) {
    auto stream = read_compound_stream(file, "Workbook");
    if (!stream) {
      if (read_compound_stream(file, "Book")) {
        throw CommandError("This xls file was saved by Excel 95 or older, which cannot be read. Save it again as xlsx.");
      }
      throw CommandError("The file is not an Excel workbook: it holds no workbook stream.");
    }
    stream_ = std::move(*stream);
    read_globals();
  }

  const std::vector<SheetInfo>& sheets() override { return sheets_; }

  void read_sheet(const std::string& name, CellSink& sink) override {
    RecordWalk walk(stream_, offsets_[sheet_index(sheets_, name)]);
    int depth = 0;
    std::optional<std::pair<std::uint16_t, std::uint16_t>> pending_string;
    while (auto record = walk.next()) {
      if (record->type == kBof) {
        ++depth;
        continue;
      }
      if (record->type == kEof && --depth <= 0) break;
      if (depth != 1) continue;
      ByteReader in(record->data, "a sheet");
      switch (record->type) {
        case kNumber: {
          const auto [row, column, format] = cell_head(in);
          sink.cell(row, column, numeric_cell(in.f64(), format, date1904_));
          break;
        }
        case kRk: {
          const auto [row, column, format] = cell_head(in);
          sink.cell(row, column, rk_cell(in.u32(), format, date1904_));
          break;
        }
        case kMulRk: {
          const std::uint16_t row = in.u16();
          std::uint16_t column = in.u16();
          while (in.remaining() >= 8) {
            const NumberFormatKind format = format_at(cell_formats_, in.u16());
            sink.cell(row, column++, rk_cell(in.u32(), format, date1904_));
          }
          break;
        }
        case kLabelSst: {
          const auto [row, column, format] = cell_head(in);
          const std::uint32_t at = in.u32();
          if (at < strings_.size()) sink.cell(row, column, CellValue::of_text(strings_.at(at)));
          break;
        }
        case kLabel:
        case kRString: {
          const auto [row, column, format] = cell_head(in);
          const std::string text = unicode_string(in, false);
          sink.cell(row, column, CellValue::of_text(text));
          break;
        }
        case kBoolErr: {
          const auto [row, column, format] = cell_head(in);
          const std::uint8_t value = in.u8();
          sink.cell(row, column, in.u8() ? CellValue::of_error() : CellValue::of_boolean(value != 0));
          break;
        }
        case kFormula: {
          const auto [row, column, format] = cell_head(in);
          const std::string_view result = in.take(8);
          pending_string.reset();
          if (static_cast<unsigned char>(result[6]) != 0xFF || static_cast<unsigned char>(result[7]) != 0xFF) {
            ByteReader number(result, "a formula");
            sink.cell(row, column, numeric_cell(number.f64(), format, date1904_));
          } else if (result[0] == 0) {
            pending_string.emplace(row, column);
          } else if (result[0] == 1) {
            sink.cell(row, column, CellValue::of_boolean(result[2] != 0));
          } else if (result[0] == 2) {
            sink.cell(row, column, CellValue::of_error());
          }
          break;
        }
        case kString:
          if (pending_string) {
            const std::string text = unicode_string(in, false);
            sink.cell(pending_string->first, pending_string->second, CellValue::of_text(text));
            pending_string.reset();
          }
          break;
        default: break;
      }
    }
  }

 private:
  struct CellHead {
    std::uint16_t row, column;
    NumberFormatKind format;
  };

  CellHead cell_head(ByteReader& in) const {
    const std::uint16_t row = in.u16();
    const std::uint16_t column = in.u16();
    return {row, column, format_at(cell_formats_, in.u16())};
  }



  void read_globals() {
    RecordWalk walk(stream_, 0);
    const auto bof = walk.next();
    if (!bof || bof->type != kBof) throw CommandError("The file is not an Excel workbook: its workbook stream is empty.");
    ByteReader version(bof->data, "the workbook stream");
    if (version.u16() != 0x0600) {
      throw CommandError("This xls file was saved by Excel 95 or older, which cannot be read. Save it again as xlsx.");
    }
    std::map<std::uint16_t, NumberFormatKind> custom;
    std::vector<std::uint16_t> xf_formats;
    while (auto record = walk.next()) {
      ByteReader in(record->data, "the workbook globals");
      if (record->type == kEof) break;
      switch (record->type) {
        case kFilePass:
          throw CommandError("This workbook is protected with a password. Save a copy without the password and import that.");
        case kDateMode: date1904_ = in.u16() != 0; break;
        case kSheet: {
          const std::uint32_t offset = in.u32();
          const std::uint8_t state = in.u8() & 0x03;
          in.u8();  // sheet type
          sheets_.push_back({unicode_string(in, true), state == 1   ? Visibility::Hidden
                                                       : state == 2 ? Visibility::VeryHidden
                                                                    : Visibility::Visible});
          offsets_.push_back(offset);
          break;
        }
        case kFormat: {
          const std::uint16_t id = in.u16();
          custom[id] = format_code_kind(unicode_string(in, false));
          break;
        }
        case kXf:
          in.u16();  // font
          xf_formats.push_back(in.u16());
          break;
        case kSst: {
          std::vector<std::string_view> parts{record->data};
          for (auto part : walk.continues()) parts.push_back(part);
          read_shared_strings(std::move(parts));
          break;
        }
        default: break;
      }
    }
    for (std::uint16_t id : xf_formats) {
      const auto found = custom.find(id);
      cell_formats_.push_back(found != custom.end() ? found->second : builtin_format_kind(id));
    }
  }

  void read_shared_strings(std::vector<std::string_view> parts) {
    ContinuedReader in(std::move(parts));
    in.u32();  // references in the workbook
    const std::uint32_t unique = in.u32();
    for (std::uint32_t i = 0; i < unique && !in.at_end(); ++i) strings_.add(in.rich_string());
  }

  std::string stream_;
  std::vector<SheetInfo> sheets_;
  std::vector<std::uint32_t> offsets_;
  std::vector<NumberFormatKind> cell_formats_;
  bool date1904_ = false;
  StringPool strings_;
};

}  // namespace

std::unique_ptr<Workbook> open_xls_bytes(std::string file) { return std::make_unique<XlsWorkbook>(std::move(file)); }

}  // namespace quillmar::spreadsheets
