/*
 * Counts the linked and the coloured cells of one sheet in a single streaming pass. count_inner
 * goes from the workbook to the sheet's relationship and on to its part, loads the style verdicts
 * first, then feeds the sheet to SheetCounter. That handler follows the open row, cell and formula
 * through flags set at start tags and cleared at end tags. Links come from HYPERLINK formulas and
 * from hyperlink elements and meet in one set of cells, while colours go to a ColourTally as each
 * cell and row closes.
 */
#include "sheet_extras/sheet_counts.h"

#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "sheet_extras/colour_tally.h"
#include "sheet_extras/fill_styles.h"
#include "workbook_package/cell_ref.h"
#include "workbook_package/relationships.h"
#include "workbook_package/xml_reader.h"

namespace quillmar::sheet_extras {

using framework::CommandError;
using workbook_package::XmlAttrs;
using workbook_package::XmlHandler;
using workbook_package::ZipPackage;
using workbook_package::attr;
using workbook_package::parse_ref;
using workbook_package::part_folder;
using workbook_package::read_relationships;
using workbook_package::read_xml_part;
using workbook_package::rel_id_attr;
using workbook_package::relationships_part_of;
using workbook_package::resolve;
using workbook_package::workbook_part;

namespace {

// Hyperlink areas larger than this are counted, not enumerated.
constexpr std::uint64_t kEnumeratedAreaLimit = 100000;
// Distinct link cells kept at most; further areas are counted without
// enumeration, so a hostile sheet of many large areas stays in bounded memory.
constexpr std::size_t kLinkCellLimit = 4000000;

// Digits only, twelve at most, so the value cannot overflow and still fits a signed 64-bit row
// number. A sign, a space or an empty text gives nothing.
std::optional<std::uint64_t> small_decimal(const char* text) {
  if (!text) return std::nullopt;
  const std::string_view digits = text;
  if (digits.empty() || digits.size() > 12) return std::nullopt;
  std::uint64_t value = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + static_cast<std::uint64_t>(c - '0');
  }
  return value;
}

bool is_blank(std::string_view text) {
  return text.find_first_not_of(" \t\n\f\r") == std::string_view::npos;
}

// The first `sheet` element named `wanted` gives its relationship id.
class SheetIdFinder : public XmlHandler {
 public:
  explicit SheetIdFinder(const std::string& wanted) : wanted_(wanted) {}
  std::optional<std::string> id;

  void start(std::string_view name, XmlAttrs attrs) override {
    if (name != "sheet") return;
    const char* sheet_name = attr(attrs, "name");
    if (!sheet_name || wanted_ != sheet_name) return;
    // The search ends at the first sheet of that name even when it has no relationship id; a later
    // namesake is not tried.
    if (const char* rel = rel_id_attr(attrs)) id = rel;
    stop();
  }
  void end(std::string_view) override {}
  void text(std::string_view) override {}

 private:
  // A reference, so the name must outlive the finder.
  const std::string& wanted_;
};

class SheetCounter : public XmlHandler {
 public:
  explicit SheetCounter(std::vector<bool> coloured_styles) : coloured_styles_(std::move(coloured_styles)) {}

  // Cells of areas too big to enumerate are added as a plain sum, so overlaps with other links are
  // not removed there.
  SheetCounts counts() const { return {link_cells_.size() + big_link_areas_, tally_.total()}; }

  void start(std::string_view name, XmlAttrs attrs) override {
    if (name == "row") {
      const auto r = small_decimal(attr(attrs, "r"));
      // Rows are kept zero-based: r="5" gives 4. A row without a readable number follows the
      // previous one, and the start value of -1 makes the first such row 0.
      current_row_ = r ? static_cast<std::int64_t>(*r) - 1 : current_row_ + 1;
      last_column_ = -1;
    } else if (name == "c") {
      open_cell(attrs);
    } else if (name == "f" && in_cell_) {
      formula_.clear();
      const char* type = attr(attrs, "t");
      const char* index = attr(attrs, "si");
      shared_index_ = (type && std::string_view(type) == "shared" && index) ? std::optional<std::string>(index)
                                                                           : std::nullopt;
      // A formula counts as a value by itself, even when no cached result follows it.
      has_value_ = true;
      in_formula_ = true;
    } else if (name == "v") {
      in_value_ = true;
    } else if (name == "t") {
      in_inline_text_ = true;
    } else if (name == "hyperlinks") {
      in_hyperlinks_ = true;
    } else if (name == "hyperlink" && in_hyperlinks_) {
      if (const char* ref = attr(attrs, "ref")) add_link_area(ref);
    }
  }

  void end(std::string_view name) override {
    if (name == "f" && in_formula_) {
      in_formula_ = false;
      // The verdict waits for the end tag because the formula text is appended piece by piece in
      // text().
      if (judge_formula()) add_link_cell(cell_row_, cell_column_);
    } else if (name == "v") {
      in_value_ = false;
    } else if (name == "t") {
      in_inline_text_ = false;
    } else if (name == "c" && in_cell_) {
      // Reported at the end tag, since only then is it known whether a value or formula stood in
      // the cell. The row's end_row() comes after all its cells.
      tally_.cell(cell_column_, has_value_, cell_coloured_);
      in_cell_ = false;
    } else if (name == "row") {
      tally_.end_row();
    } else if (name == "hyperlinks") {
      in_hyperlinks_ = false;
    }
  }

  void text(std::string_view data) override {
    if (in_formula_) {
      formula_.append(data);
    } else if ((in_value_ || in_inline_text_) && !data.empty()) {
      // White space counts as a value too; only empty data does not.
      has_value_ = true;
    }
  }

 private:
  void open_cell(XmlAttrs attrs) {
    const char* ref = attr(attrs, "r");
    if (auto cell = ref ? parse_ref(ref) : std::nullopt) {
      cell_row_ = cell->row;
      cell_column_ = cell->column;
    } else {
      // Without a readable reference the cell stands right after the previous one in the current
      // row: after column 2 comes column 3. The lower bound of 0 covers a cell met before any row,
      // where current_row_ is still -1.
      cell_row_ = static_cast<std::uint32_t>(std::max<std::int64_t>(current_row_, 0));
      cell_column_ = static_cast<std::uint32_t>(std::max<std::int64_t>(last_column_ + 1, 0));
    }
    last_column_ = cell_column_;
    // A missing or unreadable style means format 0. The size check below keeps a number beyond the
    // known formats, or an empty list, from indexing outside the vector.
    const std::uint64_t style = small_decimal(attr(attrs, "s")).value_or(0);
    cell_coloured_ = style < coloured_styles_.size() && coloured_styles_[style];
    in_cell_ = true;
    has_value_ = false;
  }

  // A shared formula's followers carry no text: they take their master's verdict.
  bool judge_formula() {
    if (!is_blank(formula_)) {
      const bool verdict = has_hyperlink_call(formula_);
      // Stored under the shared index for the followers. A follower read before its master finds
      // no entry and counts as no link.
      if (shared_index_) shared_verdicts_[*shared_index_] = verdict;
      return verdict;
    }
    if (!shared_index_) return false;
    auto found = shared_verdicts_.find(*shared_index_);
    return found != shared_verdicts_.end() && found->second;
  }

  // Takes a single cell or a range with its corners in any order: C5:A1 covers the same cells as
  // A1:C5. If the second corner is unreadable, the first cell alone counts; if the first is,
  // nothing does.
  void add_link_area(std::string_view ref) {
    const auto colon = ref.find(':');
    const auto first = parse_ref(ref.substr(0, colon));
    if (!first) return;
    auto second = colon == std::string_view::npos ? first : parse_ref(ref.substr(colon + 1));
    if (!second) second = first;
    const auto [row0, row1] = std::minmax(first->row, second->row);
    const auto [col0, col1] = std::minmax(first->column, second->column);
    // Computed in 64 bits, because a product of two 32-bit sides can overflow 32 bits. A1:B3 gives
    // 3 * 2 = 6.
    const std::uint64_t cells = (std::uint64_t{row1} - row0 + 1) * (std::uint64_t{col1} - col0 + 1);
    if (cells > kEnumeratedAreaLimit || link_cells_.size() + cells > kLinkCellLimit) {
      big_link_areas_ += cells;
      return;
    }
    // The counters are wider than the bounds, so the loop also ends when a bound is the largest
    // 32-bit value.
    for (std::uint64_t r = row0; r <= row1; ++r) {
      for (std::uint64_t c = col0; c <= col1; ++c) add_link_cell(static_cast<std::uint32_t>(r), static_cast<std::uint32_t>(c));
    }
  }

  void add_link_cell(std::uint32_t row, std::uint32_t column) {
    // Row in the upper half, column in the lower: row 2, column 3 gives 2 * 2^32 + 3 = 8589934595.
    // Each cell has its own key, so a cell with both a link formula and a hyperlink element counts
    // once.
    link_cells_.insert((std::uint64_t{row} << 32) | column);
  }

  std::vector<bool> coloured_styles_;
  std::int64_t current_row_ = -1;
  std::int64_t last_column_ = -1;
  std::uint32_t cell_row_ = 0, cell_column_ = 0;
  bool in_cell_ = false, has_value_ = false, cell_coloured_ = false;
  bool in_formula_ = false, in_value_ = false, in_inline_text_ = false, in_hyperlinks_ = false;
  std::string formula_;
  std::optional<std::string> shared_index_;
  std::unordered_map<std::string, bool> shared_verdicts_;
  std::unordered_set<std::uint64_t> link_cells_;
  std::uint64_t big_link_areas_ = 0;
  ColourTally tally_;
};

std::optional<std::string> sheet_part(const ZipPackage& package, const std::string& workbook,
                                      const std::string& sheet) {
  const auto stored = package.find(workbook);
  if (!stored) return std::nullopt;
  SheetIdFinder finder(sheet);
  try {
    read_xml_part(package, *stored, finder);
  } catch (const CommandError&) {
    // An error later in the workbook does no harm once the id is known.
    if (!finder.id) return std::nullopt;
  }
  if (!finder.id) return std::nullopt;
  for (const auto& relationship : read_relationships(package, relationships_part_of(workbook))) {
    // The target is resolved against the workbook's folder to give the name looked up in the
    // package.
    if (relationship.id == *finder.id) return resolve(part_folder(workbook), relationship.target);
  }
  return std::nullopt;
}

}  // namespace

// Plain text search without parsing: "=IF(A1,HyperLink(B1))" matches, "hyperlink (" with a space
// does not.
bool has_hyperlink_call(std::string_view formula) {
  constexpr std::string_view kCall = "hyperlink(";
  if (formula.size() < kCall.size()) return false;
  for (std::size_t i = 0; i + kCall.size() <= formula.size(); ++i) {
    std::size_t k = 0;
    while (k < kCall.size()) {
      char c = formula[i + k];
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
      if (c != kCall[k]) break;
      ++k;
    }
    if (k == kCall.size()) return true;
  }
  return false;
}

std::optional<SheetCounts> count_inner(const std::string& path, const std::string& sheet) {
  try {
    const ZipPackage package = ZipPackage::open_file(path);
    const std::string workbook = workbook_part(package);
    const auto part = sheet_part(package, workbook, sheet);
    if (!part) return std::nullopt;
    std::vector<bool> styles;
    // Looked up by its fixed name beside the workbook. When it is absent the list stays empty and
    // no cell is coloured.
    if (const auto stored_styles = package.find(part_folder(workbook) + "styles.xml")) {
      styles = coloured_styles(package, *stored_styles);
    }
    const auto stored_sheet = package.find(*part);
    if (!stored_sheet) return std::nullopt;
    SheetCounter counter(std::move(styles));
    read_xml_part(package, *stored_sheet, counter);
    // Reached only when the whole sheet was read; an error on the way discards the partial counts,
    // unlike in the styles part.
    return counter.counts();
  } catch (const CommandError&) {
    // Other exceptions pass through; on a CountingWorker thread the future keeps them until join()
    // turns them into zeros.
    return std::nullopt;
  }
}

}  // namespace quillmar::sheet_extras
