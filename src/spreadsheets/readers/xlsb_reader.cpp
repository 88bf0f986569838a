#include "spreadsheets/readers/xlsb_reader.h"

#include <cstring>
#include <map>
#include <optional>

#include "spreadsheets/number_formats.h"
#include "spreadsheets/readers/biff12_records.h"
#include "spreadsheets/readers/byte_reader.h"
#include "spreadsheets/readers/numeric_cell.h"
#include "spreadsheets/readers/package_workbook.h"
#include "workbook_package/relationships.h"

namespace quillmar::spreadsheets {
namespace {

// Record types of the binary workbook format.
enum : std::uint32_t {
  kRowHeader = 0x0000,
  kCellBlank = 0x0001,
  kCellRk = 0x0002,
  kCellError = 0x0003,
  kCellBool = 0x0004,
  kCellReal = 0x0005,
  kCellString = 0x0006,
  kCellSharedString = 0x0007,
  kFormulaString = 0x0008,
  kFormulaNumber = 0x0009,
  kFormulaBool = 0x000A,
  kFormulaError = 0x000B,
  // The short forms carry no column: each is the cell after the previous one.
  kShortBlank = 0x000C,
  kShortRk = 0x000D,
  kShortError = 0x000E,
  kShortBool = 0x000F,
  kShortReal = 0x0010,
  kShortString = 0x0011,
  kShortSharedString = 0x0012,
  kSharedStringItem = 0x0013,
  kFormat = 0x002C,
  kCellFormat = 0x002F,
  kCellRichString = 0x003E,
  kWorkbookProperties = 0x0099,
  kSheetEntry = 0x009C,
  kBeginCellFormats = 0x0269,
  kEndCellFormats = 0x026A,
};

class XlsbWorkbook : public PackageWorkbook {
 public:
  explicit XlsbWorkbook(workbook_package::ZipPackage package) : PackageWorkbook(std::move(package)) {
    const std::string workbook = workbook_path();
    const auto stored = package_.find(workbook);
    if (!stored) throw CommandError("The file is not an Excel workbook: it has no workbook part.");
    read_workbook_relationships(workbook);
    read_biff12_part(package_, *stored, [&](std::uint32_t type, std::string_view data) {
      ByteReader in(data, "the workbook part");
      if (type == kWorkbookProperties) {
        date1904_ = in.u32() & 1;
      } else if (type == kSheetEntry) {
        const std::uint32_t state = in.u32();
        in.u32();  // tab id
        const std::uint32_t id_length = in.u32();
        std::string rel_id;
        if (id_length != 0xFFFFFFFFu) {
          if (id_length > in.remaining() / 2) in.damaged();
          append_utf16le(rel_id, in.take(std::size_t{id_length} * 2));
        }
        SheetInfo info{in.wide_string(),
                       state == 1 ? Visibility::Hidden : state == 2 ? Visibility::VeryHidden : Visibility::Visible};
        add_sheet(std::move(info), std::move(rel_id));
      }
      return true;
    });
    read_styles();
  }

  void read_sheet(const std::string& name, CellSink& sink) override {
    const std::string part = sheet_part(name);
    const StringPool& strings = shared_strings();
    std::uint32_t row = 0, next_column = 0;
    read_biff12_part(package_, part, [&](std::uint32_t type, std::string_view data) {
      ByteReader in(data, "a sheet part");
      if (type == kRowHeader) {
        row = in.u32();
        next_column = 0;
        return true;
      }
      const bool short_form = type >= kShortBlank && type <= kShortSharedString;
      if (!short_form && !(type >= kCellBlank && type <= kFormulaError) && type != kCellRichString) return true;
      const std::uint32_t column = short_form ? next_column : in.u32();
      next_column = column + 1;
      const NumberFormatKind format = format_at(formats_, in.u32() & 0xFFFFFF);
      switch (type) {
        case kCellRk:
        case kShortRk: sink.cell(row, column, rk_cell(in.u32(), format, date1904_)); break;
        case kCellReal:
        case kShortReal:
        case kFormulaNumber: sink.cell(row, column, numeric_cell(in.f64(), format, date1904_)); break;
        case kCellError:
        case kShortError:
        case kFormulaError: sink.cell(row, column, CellValue::of_error()); break;
        case kCellBool:
        case kShortBool:
        case kFormulaBool: sink.cell(row, column, CellValue::of_boolean(in.u8() != 0)); break;
        case kCellString:
        case kShortString:
        case kFormulaString: {
          const std::string text = in.wide_string();
          sink.cell(row, column, CellValue::of_text(text));
          break;
        }
        case kCellRichString: {
          in.u8();
          const std::string text = in.wide_string();
          sink.cell(row, column, CellValue::of_text(text));
          break;
        }
        case kCellSharedString:
        case kShortSharedString: {
          const std::uint32_t at = in.u32();
          if (at < strings.size()) sink.cell(row, column, CellValue::of_text(strings.at(at)));
          break;
        }
        default: break;
      }
      return true;
    });
  }

 private:
  std::string workbook_path() const {
    const std::string part = workbook_package::workbook_part(package_);
    return package_.find(part) ? part : "xl/workbook.bin";
  }

  void read_styles() {
    const auto stored = part_of_type("/styles", "styles.bin");
    if (!stored) return;
    std::map<std::uint32_t, NumberFormatKind> custom;
    bool in_cell_formats = false;
    read_biff12_part(package_, *stored, [&](std::uint32_t type, std::string_view data) {
      ByteReader in(data, "the styles part");
      if (type == kFormat) {
        const std::uint16_t id = in.u16();
        custom[id] = format_code_kind(in.wide_string());
      } else if (type == kBeginCellFormats) {
        in_cell_formats = true;
      } else if (type == kEndCellFormats) {
        in_cell_formats = false;
      } else if (type == kCellFormat && in_cell_formats) {
        in.u16();  // parent
        const std::uint16_t id = in.u16();
        const auto found = custom.find(id);
        formats_.push_back(found != custom.end() ? found->second : builtin_format_kind(id));
      }
      return true;
    });
  }

  void load_shared_strings(StringPool& pool) override {
    const auto stored = part_of_type("/sharedStrings", "sharedStrings.bin");
    if (!stored) return;
    read_biff12_part(package_, *stored, [&](std::uint32_t type, std::string_view data) {
      if (type == kSharedStringItem) {
        ByteReader in(data, "the shared strings part");
        in.u8();  // rich text and phonetic flags
        pool.add(in.wide_string());
      }
      return true;
    });
  }

};

}  // namespace

std::unique_ptr<Workbook> open_xlsb_package(workbook_package::ZipPackage package) {
  return std::make_unique<XlsbWorkbook>(std::move(package));
}

}  // namespace quillmar::spreadsheets
