/*
 * Streams the styles part once and works out, per cell format, whether its fill paints the cell.
 * StylesReader gathers two lists, a verdict per fill and a fill number per cell format, and
 * coloured_styles joins them when the reading is over, so the fills need not come before the
 * formats. The colour test is_white matters for solid fills, as other patterns count whatever
 * their colour.
 */
#include "sheet_extras/fill_styles.h"

#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

namespace quillmar::sheet_extras {

using framework::CommandError;
using workbook_package::XmlAttrs;
using workbook_package::XmlHandler;
using workbook_package::ZipPackage;
using workbook_package::attr;
using workbook_package::read_xml_part;

namespace {

// Accepts at most 18 digits after an optional plus sign, which keeps the value below 10^18 and so
// within 64 bits. Anything else means fill 0: "+12" gives 12, "1x" gives 0.
std::size_t parse_fill_id(const char* text) {
  if (!text) return 0;
  std::string_view digits = text;
  if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
  if (digits.empty() || digits.size() > 18) return 0;
  std::size_t value = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return 0;
    value = value * 10 + static_cast<std::size_t>(c - '0');
  }
  return value;
}

class StylesReader : public XmlHandler {
 public:
  std::vector<bool> fills;
  std::vector<std::size_t> format_fills;

  void start(std::string_view name, XmlAttrs attrs) override {
    if (name == "fills") {
      in_fills_ = true;
    } else if (name == "cellXfs") {
      in_cell_xfs_ = true;
    } else if (in_fills_ && name == "fill") {
      fill_ = Fill{};
    } else if (fill_ && name == "patternFill") {
      const char* type = attr(attrs, "patternType");
      fill_->pattern = type ? std::optional<std::string>(type) : std::nullopt;
      in_pattern_ = true;
    } else if (fill_ && in_pattern_ && name == "fgColor") {
      fill_->white = is_white(attrs);
    } else if (fill_ && name == "gradientFill") {
      fill_->gradient = true;
    } else if (in_cell_xfs_ && name == "xf") {
      // Formats in cellStyleXfs are xf elements too, but a cell's style number indexes the cellXfs
      // list alone, hence the flag.
      format_fills.push_back(parse_fill_id(attr(attrs, "fillId")));
    }
  }

  void end(std::string_view name) override {
    if (name == "fills") {
      in_fills_ = false;
    } else if (name == "cellXfs") {
      in_cell_xfs_ = false;
    } else if (name == "patternFill") {
      in_pattern_ = false;
    } else if (fill_ && name == "fill") {
      // Pushed at the end tag, when the child elements have set pattern and colour; the position
      // in the list is the fill number.
      fills.push_back(is_coloured(*fill_));
      fill_.reset();
    }
  }

  void text(std::string_view) override {}

 private:
  struct Fill {
    std::optional<std::string> pattern;
    bool gradient = false;
    bool white = false;
  };

  static bool is_coloured(const Fill& fill) {
    if (fill.gradient) return true;
    if (!fill.pattern || *fill.pattern == "none" || *fill.pattern == "gray125") return false;
    if (*fill.pattern == "solid") return !fill.white;
    return true;
  }

  bool in_fills_ = false, in_cell_xfs_ = false, in_pattern_ = false;
  std::optional<Fill> fill_;
};

bool tint_is_zero(const char* tint) {
  if (!tint || !*tint) return true;
  char* end = nullptr;
  const double value = std::strtod(tint, &end);
  // The whole text must be a number: "0.5x" is unreadable and counts as no tint.
  if (end == tint || *end != '\0') return true;
  return value == 0.0;
}

}  // namespace

bool is_white(XmlAttrs fg_color) {
  if (const char* rgb = attr(fg_color, "rgb")) {
    const std::string_view value = rgb;
    if (value.size() <= 5) return false;
    // Dropping all but six digits ignores the alpha: 80FFFFFF is white. When rgb is present, theme
    // and indexed are not consulted.
    const std::string_view last = value.substr(value.size() - 6);
    for (char c : last) {
      if (c != 'F' && c != 'f') return false;
    }
    return true;
  }
  if (const char* theme = attr(fg_color, "theme")) {
    return std::strcmp(theme, "0") == 0 && tint_is_zero(attr(fg_color, "tint"));
  }
  if (const char* indexed = attr(fg_color, "indexed")) {
    return std::strcmp(indexed, "1") == 0 || std::strcmp(indexed, "9") == 0;
  }
  return false;
}

std::vector<bool> coloured_styles(const ZipPackage& package, const std::string& stored) {
  StylesReader reader;
  try {
    read_xml_part(package, stored, reader);
  } catch (const CommandError&) {
    // A damaged styles part keeps what was read before the damage.
  }
  std::vector<bool> styles;
  styles.reserve(reader.format_fills.size());
  // A fill number past the end of the list, as after a damaged part, leaves the format uncoloured.
  for (std::size_t fill : reader.format_fills) styles.push_back(fill < reader.fills.size() && reader.fills[fill]);
  return styles;
}

}  // namespace quillmar::sheet_extras
