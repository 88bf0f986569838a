#include "spreadsheets/readers/xlsx_reader.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <map>

#include "framework/utf8.h"
#include "spreadsheets/number_formats.h"
#include "spreadsheets/readers/decimal.h"
#include "spreadsheets/readers/numeric_cell.h"
#include "spreadsheets/readers/package_workbook.h"
#include "workbook_package/cell_ref.h"
#include "workbook_package/relationships.h"
#include "workbook_package/xml_reader.h"

namespace quillmar::spreadsheets {
namespace {

using workbook_package::XmlAttrs;
using workbook_package::XmlHandler;
using workbook_package::attr;

bool is_true(const char* value) { return value && (std::strcmp(value, "1") == 0 || std::strcmp(value, "true") == 0); }

int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Excel writes characters XML cannot carry as _xHHHH_ (_x000D_ for a carriage return).
std::string unescape_ooxml(std::string text) {
  if (text.find("_x") == std::string::npos) return text;
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '_' && i + 6 < text.size() && text[i + 1] == 'x' && text[i + 6] == '_') {
      int code = 0;
      bool hex = true;
      for (std::size_t k = 2; k < 6; ++k) {
        const int d = hex_digit(text[i + k]);
        if (d < 0) hex = false;
        code = code * 16 + d;
      }
      if (hex && !(code >= 0xD800 && code <= 0xDFFF)) {
        framework::utf8::append(out, static_cast<char32_t>(code));
        i += 6;
        continue;
      }
    }
    out += text[i];
  }
  return out;
}

struct SheetEntry {
  SheetInfo info;
  std::string rel_id;
};

class WorkbookPartReader : public XmlHandler {
 public:
  std::vector<SheetEntry> sheets;
  bool date1904 = false;

  void start(std::string_view name, XmlAttrs attrs) override {
    if (name == "workbookPr") {
      date1904 = is_true(attr(attrs, "date1904"));
    } else if (name == "sheet") {
      SheetEntry entry;
      const char* sheet_name = attr(attrs, "name");
      entry.info.name = sheet_name ? sheet_name : "";
      const char* state = attr(attrs, "state");
      if (state && std::strcmp(state, "hidden") == 0) entry.info.visibility = Visibility::Hidden;
      if (state && std::strcmp(state, "veryHidden") == 0) entry.info.visibility = Visibility::VeryHidden;
      const char* rel = workbook_package::rel_id_attr(attrs);
      entry.rel_id = rel ? rel : "";
      sheets.push_back(std::move(entry));
    }
  }
  void end(std::string_view) override {}
  void text(std::string_view) override {}
};

class StylesReader : public XmlHandler {
 public:
  std::vector<NumberFormatKind> formats;

  void start(std::string_view name, XmlAttrs attrs) override {
    if (name == "numFmt") {
      const char* id = attr(attrs, "numFmtId");
      const char* code = attr(attrs, "formatCode");
      if (id && code) {
        if (auto number = parse_unsigned(id)) custom_[*number] = format_code_kind(code);
      }
    } else if (name == "cellXfs") {
      in_cell_xfs_ = true;
    } else if (in_cell_xfs_ && name == "xf") {
      const char* id = attr(attrs, "numFmtId");
      const std::uint64_t number = id ? parse_unsigned(id).value_or(0) : 0;
      auto found = custom_.find(number);
      formats.push_back(found != custom_.end()
                            ? found->second
                            : builtin_format_kind(static_cast<std::uint32_t>(std::min<std::uint64_t>(number, 1000))));
    }
  }
  void end(std::string_view name) override {
    if (name == "cellXfs") in_cell_xfs_ = false;
  }
  void text(std::string_view) override {}

 private:
  std::map<std::uint64_t, NumberFormatKind> custom_;
  bool in_cell_xfs_ = false;
};

class SharedStringsReader : public XmlHandler {
 public:
  explicit SharedStringsReader(StringPool& pool) : pool_(pool) {}

  void start(std::string_view name, XmlAttrs) override {
    if (name == "si") {
      in_item_ = true;
      text_.clear();
    } else if (name == "rPh") {
      in_phonetic_ = true;
    } else if (name == "t" && in_item_ && !in_phonetic_) {
      in_text_ = true;
    }
  }
  void end(std::string_view name) override {
    if (name == "si" && in_item_) {
      pool_.add(unescape_ooxml(std::move(text_)));
      text_.clear();
      in_item_ = false;
    } else if (name == "rPh") {
      in_phonetic_ = false;
    } else if (name == "t") {
      in_text_ = false;
    }
  }
  void text(std::string_view data) override {
    if (in_text_) text_.append(data);
  }

 private:
  StringPool& pool_;
  std::string text_;
  bool in_item_ = false, in_phonetic_ = false, in_text_ = false;
};

class SheetPartReader : public XmlHandler {
 public:
  SheetPartReader(CellSink& sink, const StringPool& strings, const std::vector<NumberFormatKind>& formats,
                  bool date1904)
      : sink_(sink), strings_(strings), formats_(formats), date1904_(date1904) {}

  void start(std::string_view name, XmlAttrs attrs) override {
    if (name == "row") {
      const char* r = attr(attrs, "r");
      const auto number = r ? parse_unsigned(r) : std::nullopt;
      row_ = (number && *number > 0) ? static_cast<std::int64_t>(*number) - 1 : row_ + 1;
      column_ = -1;
    } else if (name == "c") {
      open_cell(attrs);
    } else if (in_cell_ && name == "v") {
      in_value_ = true;
    } else if (in_cell_ && name == "is") {
      in_inline_ = true;
    } else if (in_inline_ && name == "rPh") {
      in_phonetic_ = true;
    } else if (in_inline_ && !in_phonetic_ && name == "t") {
      in_value_ = true;
    } else if (name == "mergeCell") {
      if (const char* ref = attr(attrs, "ref")) add_merge(ref);
    }
  }

  void end(std::string_view name) override {
    if (name == "c" && in_cell_) {
      close_cell();
    } else if (name == "v" || name == "t") {
      in_value_ = false;
    } else if (name == "is") {
      in_inline_ = false;
    } else if (name == "rPh") {
      in_phonetic_ = false;
    }
  }

  void text(std::string_view data) override {
    if (in_value_) value_.append(data);
  }

 private:
  // The cell's type attribute ("n" when it has none).
  enum class Type { Number, Shared, InlineText, FormulaText, Boolean, Error, Date };

  static Type type_of(const char* type) {
    const std::string_view name = type;
    if (name == "s") return Type::Shared;
    if (name == "inlineStr") return Type::InlineText;
    if (name == "str") return Type::FormulaText;
    if (name == "b") return Type::Boolean;
    if (name == "e") return Type::Error;
    if (name == "d") return Type::Date;
    return Type::Number;
  }

  void open_cell(XmlAttrs attrs) {
    // One pass over the attributes: a sheet has millions of cells.
    const char *ref = nullptr, *type = nullptr, *style = nullptr;
    for (std::size_t i = 0; attrs[i]; i += 2) {
      const char* name = attrs[i];
      if (name[0] == '\0' || name[1] != '\0') continue;
      if (name[0] == 'r' && !ref) ref = attrs[i + 1];
      if (name[0] == 't' && !type) type = attrs[i + 1];
      if (name[0] == 's' && !style) style = attrs[i + 1];
    }
    if (auto cell = ref ? workbook_package::parse_ref(ref) : std::nullopt) {
      cell_row_ = cell->row;
      cell_column_ = cell->column;
    } else {
      cell_row_ = static_cast<std::uint32_t>(std::clamp<std::int64_t>(row_, 0, UINT32_MAX));
      cell_column_ = static_cast<std::uint32_t>(std::clamp<std::int64_t>(column_ + 1, 0, UINT32_MAX));
    }
    column_ = cell_column_;
    type_ = type ? type_of(type) : Type::Number;
    const std::uint64_t index = style ? parse_unsigned(style).value_or(0) : 0;
    format_ = format_at(formats_, index);
    value_.clear();
    in_cell_ = true;
  }

  void close_cell() {
    in_cell_ = false;
    in_value_ = in_inline_ = in_phonetic_ = false;
    const auto value = decode();
    if (value.kind != CellValue::Kind::Empty) sink_.cell(cell_row_, cell_column_, value);
  }

  CellValue decode() {
    if (type_ == Type::InlineText || type_ == Type::FormulaText) {
      if (type_ == Type::InlineText) value_ = unescape_ooxml(std::move(value_));
      return CellValue::of_text(value_);
    }
    if (value_.empty()) return {};
    if (type_ == Type::Shared) {
      const auto index = parse_unsigned(value_);
      if (!index || *index >= strings_.size()) return {};
      return CellValue::of_text(strings_.at(*index));
    }
    if (type_ == Type::Boolean) return CellValue::of_boolean(value_ != "0" && value_ != "false");
    if (type_ == Type::Error) return CellValue::of_error();
    if (type_ == Type::Date) return CellValue::of_iso_text(value_);
    const auto number = parse_double(value_);
    if (!number) return CellValue::of_text(value_);
    return numeric_cell(*number, format_, date1904_);
  }

  void add_merge(std::string_view ref) {
    const auto colon = ref.find(':');
    const auto first = workbook_package::parse_ref(ref.substr(0, colon));
    const auto second = colon == std::string_view::npos ? first : workbook_package::parse_ref(ref.substr(colon + 1));
    if (!first || !second) return;
    sink_.merged({std::min(first->row, second->row), std::min(first->column, second->column),
                  std::max(first->row, second->row), std::max(first->column, second->column)});
  }

  CellSink& sink_;
  const StringPool& strings_;
  const std::vector<NumberFormatKind>& formats_;
  bool date1904_;
  std::int64_t row_ = -1, column_ = -1;
  std::uint32_t cell_row_ = 0, cell_column_ = 0;
  Type type_ = Type::Number;
  NumberFormatKind format_ = NumberFormatKind::Plain;
  std::string value_;
  bool in_cell_ = false, in_value_ = false, in_inline_ = false, in_phonetic_ = false;
};

class XlsxWorkbook : public PackageWorkbook {
 public:
  explicit XlsxWorkbook(workbook_package::ZipPackage package) : PackageWorkbook(std::move(package)) {
    const std::string workbook = workbook_package::workbook_part(package_);
    const auto stored = package_.find(workbook);
    if (!stored) throw CommandError("The file is not an Excel workbook: it has no workbook part.");
    WorkbookPartReader reader;
    workbook_package::read_xml_part(package_, *stored, reader);
    date1904_ = reader.date1904;
    read_workbook_relationships(workbook);
    for (auto& entry : reader.sheets) add_sheet(std::move(entry.info), std::move(entry.rel_id));
    if (auto styles = part_of_type("/styles", "styles.xml")) {
      StylesReader styles_reader;
      workbook_package::read_xml_part(package_, *styles, styles_reader);
      formats_ = std::move(styles_reader.formats);
    }
  }

  void read_sheet(const std::string& name, CellSink& sink) override {
    const std::string part = sheet_part(name);
    SheetPartReader reader(sink, shared_strings(), formats_, date1904_);
    workbook_package::read_xml_part(package_, part, reader);
  }

 private:
  void load_shared_strings(StringPool& pool) override {
    if (auto stored = part_of_type("/sharedStrings", "sharedStrings.xml")) {
      SharedStringsReader reader(pool);
      workbook_package::read_xml_part(package_, *stored, reader);
    }
  }
};

}  // namespace

std::unique_ptr<Workbook> open_xlsx_package(workbook_package::ZipPackage package) {
  return std::make_unique<XlsxWorkbook>(std::move(package));
}

}  // namespace quillmar::spreadsheets
