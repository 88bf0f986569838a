/*
 * Reads OpenDocument spreadsheets by streaming content.xml through XML handlers. Listing the
 * sheets and reading one are separate passes over the same part, so a read does not depend on a
 * listing. While reading, a cell's attributes and paragraphs are collected until its end tag,
 * cells are collected until the end of their row, and the row then goes to the sink as often as it
 * repeats. Rows and columns are counted from zero by adding up the repeat counts, because cells
 * without a value still take up positions.
 */
#include "spreadsheets/readers/ods_reader.h"

#include <cstring>
#include <set>

#include "spreadsheets/readers/decimal.h"
#include "workbook_package/xml_reader.h"

namespace quillmar::spreadsheets {
namespace {

using workbook_package::XmlAttrs;
using workbook_package::XmlHandler;
using workbook_package::attr;

// A missing, unreadable or zero count becomes 1, so an element that is present takes up at least
// one position.
std::uint64_t repeat_count(const char* text) {
  if (!text) return 1;
  const auto count = parse_unsigned(text);
  return count && *count > 0 ? *count : 1;
}

// The names and visibility of every table.
class TableLister : public XmlHandler {
 public:
  std::vector<SheetInfo> sheets;

  void start(std::string_view name, XmlAttrs attrs) override {
    if (name == "style") {
      const char* family = attr(attrs, "style:family");
      const char* style = attr(attrs, "style:name");
      // Remembered only for table styles, so the properties of other style families cannot hide a
      // sheet.
      table_style_ = (family && std::strcmp(family, "table") == 0 && style) ? style : "";
    } else if (name == "table-properties" && !table_style_.empty()) {
      const char* display = attr(attrs, "table:display");
      if (display && std::strcmp(display, "false") == 0) hidden_styles_.insert(table_style_);
    } else if (name == "table") {
      const char* table = attr(attrs, "table:name");
      const char* style = attr(attrs, "table:style-name");
      // Visibility is known only through the style, so the style must come before the table in the
      // part, as it does in content.xml.
      const bool hidden = style && hidden_styles_.count(style);
      sheets.push_back({table ? table : "", hidden ? Visibility::Hidden : Visibility::Visible});
    }
  }
  void end(std::string_view name) override {
    if (name == "style") table_style_.clear();
  }
  void text(std::string_view) override {}

 private:
  std::string table_style_;
  std::set<std::string> hidden_styles_;
};

// Streams the cells of one table, repeated rows and columns included.
class TableReader : public XmlHandler {
 public:
  TableReader(const std::string& wanted, CellSink& sink) : wanted_(wanted), sink_(sink) {}
  bool found = false;

  void start(std::string_view name, XmlAttrs attrs) override {
    if (name == "table") {
      const char* table = attr(attrs, "table:name");
      // Only the first table with the wanted name is read; once `found` is set, a later one of the
      // same name is passed over.
      in_table_ = !found && table && wanted_ == table;
      found = found || in_table_;
      ++table_depth_;
      return;
    }
    if (!in_table_ || table_depth_ != 1) return;
    // A note inside a cell has paragraphs of its own; the skip depth keeps them out of the cell's
    // text.
    if (name == "annotation") {
      ++skip_depth_;
    } else if (skip_depth_ > 0) {
      return;
    } else if (name == "table-row") {
      rows_repeated_ = repeat_count(attr(attrs, "table:number-rows-repeated"));
      column_ = 0;
      row_cells_.clear();
    } else if (name == "table-cell" || name == "covered-table-cell") {
      open_cell(attrs);
    } else if (in_cell_ && name == "p") {
      // A line break goes between paragraphs, not after them: "a" and "b" become "a\nb".
      if (paragraphs_++ > 0) text_ += '\n';
      in_paragraph_ = true;
    } else if (in_paragraph_ && name == "s") {
      // Runs of spaces are stored as a count; the cap of 1024 for one element keeps a huge count
      // from filling memory.
      text_.append(std::min<std::uint64_t>(repeat_count(attr(attrs, "text:c")), 1024), ' ');
    } else if (in_paragraph_ && name == "tab") {
      text_ += '\t';
    } else if (in_paragraph_ && name == "line-break") {
      text_ += '\n';
    }
  }

  void end(std::string_view name) override {
    if (name == "table") {
      if (--table_depth_ == 0) {
        // Nothing after the wanted table is needed.
        if (in_table_) stop();
        in_table_ = false;
      }
      return;
    }
    if (!in_table_ || table_depth_ != 1) return;
    if (name == "annotation") {
      --skip_depth_;
    } else if (skip_depth_ > 0) {
      return;
    } else if (name == "p") {
      in_paragraph_ = false;
    } else if ((name == "table-cell" || name == "covered-table-cell") && in_cell_) {
      close_cell();
    } else if (name == "table-row") {
      close_row();
    }
  }

  void text(std::string_view data) override {
    if (in_paragraph_ && skip_depth_ == 0) text_.append(data);
  }

 private:
  // A cell held back until its row ends, since the row's repeats need all its cells again.
  struct PendingCell {
    std::uint64_t column;
    CellValue value;
    std::string text;
  };

  // Clears what the previous cell left and keeps the one attribute that carries the value for this
  // type. close_cell() interprets it after the paragraphs have been read.
  void open_cell(XmlAttrs attrs) {
    in_cell_ = true;
    columns_repeated_ = repeat_count(attr(attrs, "table:number-columns-repeated"));
    paragraphs_ = 0;
    text_.clear();
    const char* type = attr(attrs, "office:value-type");
    const char* calc_type = attr(attrs, "calcext:value-type");
    type_ = type ? type : "";
    // The calcext type overrides the office type, so an error cell is not taken for the number or
    // string it is also stored as.
    if (calc_type && std::strcmp(calc_type, "error") == 0) type_ = "error";
    auto keep = [](const char* value) { return std::string(value ? value : ""); };
    if (type_ == "date") {
      value_attr_ = keep(attr(attrs, "office:date-value"));
    } else if (type_ == "time") {
      value_attr_ = keep(attr(attrs, "office:time-value"));
    } else if (type_ == "boolean") {
      value_attr_ = keep(attr(attrs, "office:boolean-value"));
    } else if (type_ == "string") {
      const char* string_value = attr(attrs, "office:string-value");
      // Tells an empty attribute from a missing one, which look the same in value_attr_.
      has_string_value_ = string_value != nullptr;
      value_attr_ = keep(string_value);
    } else {
      value_attr_ = keep(attr(attrs, "office:value"));
    }
  }

  void close_cell() {
    in_cell_ = false;
    in_paragraph_ = false;
    PendingCell cell{column_, {}, {}};
    if (type_ == "float" || type_ == "percentage" || type_ == "currency") {
      // A number that does not parse leaves the cell's value as it was created.
      if (auto number = parse_double(value_attr_)) cell.value = CellValue::of_float(*number);
    } else if (type_ == "date" || type_ == "time") {
      // Dates and times stay in the ISO form of the attribute; the displayed paragraphs are not
      // used.
      cell.text = value_attr_;
      cell.value.kind = CellValue::Kind::IsoText;
    } else if (type_ == "boolean") {
      cell.value = CellValue::of_boolean(value_attr_ == "true" || value_attr_ == "1");
    } else if (type_ == "string") {
      // The attribute wins over the paragraphs when present, even if it is empty.
      cell.text = has_string_value_ ? value_attr_ : text_;
      cell.value.kind = CellValue::Kind::Text;
    } else if (type_ == "error") {
      cell.value = CellValue::of_error();
    }
    has_string_value_ = false;
    const std::uint64_t first = column_;
    // Advanced before the return for empty cells, so later cells keep their place: an empty cell
    // repeated 5 times at column 2 puts the next one at column 7.
    column_ += columns_repeated_;
    if (cell.value.kind == CellValue::Kind::Empty) return;
    for (std::uint64_t c = first; c < column_; ++c) {
      cell.column = c;
      row_cells_.push_back(cell);
      // Bounds the copies made for one repeated cell; column_ has already moved past the full
      // repeat.
      if (row_cells_.size() > 16384) break;
    }
  }

  void close_row() {
    if (!row_cells_.empty()) {
      for (std::uint64_t r = 0; r < rows_repeated_; ++r) {
        for (auto& cell : row_cells_) {
          // The value gets its text only here, from the string kept beside it, after the row has
          // stopped growing.
          cell.value.text = cell.text;
          sink_.cell(clamp32(row_ + r), clamp32(cell.column), cell.value);
        }
      }
    }
    // Rows without cells count too: after a first empty row repeated 3 times, the next row is
    // number 3.
    row_ += rows_repeated_;
    row_cells_.clear();
  }

  // Saturates instead of wrapping, so position 4294967296 becomes 4294967295 and not 0.
  static std::uint32_t clamp32(std::uint64_t value) {
    return static_cast<std::uint32_t>(std::min<std::uint64_t>(value, UINT32_MAX));
  }

  // Held by reference, so the name and the sink must outlive the reader.
  const std::string& wanted_;
  CellSink& sink_;
  bool in_table_ = false;
  int table_depth_ = 0;
  int skip_depth_ = 0;
  std::uint64_t row_ = 0, column_ = 0;
  std::uint64_t rows_repeated_ = 1, columns_repeated_ = 1;
  std::vector<PendingCell> row_cells_;
  bool in_cell_ = false, in_paragraph_ = false, has_string_value_ = false;
  std::size_t paragraphs_ = 0;
  std::string type_, value_attr_, text_;
};

class OdsWorkbook : public Workbook {
 public:
  explicit OdsWorkbook(workbook_package::ZipPackage package) : package_(std::move(package)) {
    // The part's stored name is looked up once and kept, as both passes need it.
    auto content = package_.find("content.xml");
    if (!content) throw CommandError("The file is not an OpenDocument spreadsheet: it has no content part.");
    content_ = std::move(*content);
  }

  const std::vector<SheetInfo>& sheets() override {
    if (!listed_) {
      TableLister lister;
      workbook_package::read_xml_part(package_, content_, lister);
      sheets_ = std::move(lister.sheets);
      // Set only after the part was read, so a listing that throws is tried again on the next
      // call.
      listed_ = true;
    }
    return sheets_;
  }

  void read_sheet(const std::string& name, CellSink& sink) override {
    TableReader reader(name, sink);
    workbook_package::read_xml_part(package_, content_, reader);
    // Known only after the pass; when the name is missing, the sink has received no cells.
    if (!reader.found) throw_no_such_sheet(name);
  }

 private:
  workbook_package::ZipPackage package_;
  std::string content_;
  bool listed_ = false;
  std::vector<SheetInfo> sheets_;
};

}  // namespace

std::unique_ptr<Workbook> open_ods_package(workbook_package::ZipPackage package) {
  return std::make_unique<OdsWorkbook>(std::move(package));
}

}  // namespace quillmar::spreadsheets
