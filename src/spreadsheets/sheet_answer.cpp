#include "spreadsheets/sheet_answer.h"

#include <optional>

#include "framework/json_text.h"
#include "framework/utf8.h"

namespace quillmar::spreadsheets {
namespace {

using framework::append_json_integer;

// Readers hand over UTF-8; a cell that is not would break the whole text.
void append_text(std::string& out, std::string_view text, bool quoted) {
  const auto append = quoted ? framework::append_json_string : framework::append_json_escaped;
  if (framework::utf8::is_valid(text)) {
    append(out, text);
  } else {
    append(out, framework::utf8::lossy(text));
  }
}

// DEL first (one byte, never escaped), then the noncharacters U+FDD0 to
// U+FDEF, which no text is meant to hold.
constexpr char kDelete = '\x7f';
constexpr int kNoncharacters = 32;

std::string noncharacter(int index) { return {'\xEF', '\xB7', static_cast<char>(0x90 + index)}; }

// A separator none of the grid's texts holds, if there is one.
std::optional<std::string> free_separator(std::string_view texts) {
  if (texts.find(kDelete) == std::string_view::npos) return std::string(1, kDelete);
  bool used[kNoncharacters] = {};
  for (auto at = texts.find("\xEF\xB7"); at != std::string_view::npos; at = texts.find("\xEF\xB7", at + 1)) {
    if (at + 2 >= texts.size()) break;
    const int index = static_cast<unsigned char>(texts[at + 2]) - 0x90;
    if (index >= 0 && index < kNoncharacters) used[index] = true;
  }
  for (int index = 0; index < kNoncharacters; ++index) {
    if (!used[index]) return noncharacter(index);
  }
  return std::nullopt;
}

// The cells' texts with room for a separator or quotes and a comma each.
std::size_t cells_size(const Grid& grid) { return grid.texts().size() + 3 * grid.rows() * grid.columns() + 64; }

void append_cells(std::string& out, const Grid& grid, const std::optional<std::string>& separator) {
  out += separator ? "\"" : "[";
  for (std::size_t r = 0; r < grid.rows(); ++r) {
    for (std::size_t c = 0; c < grid.columns(); ++c) {
      if (r > 0 || c > 0) out += separator ? *separator : ",";
      append_text(out, grid.at(r, c), !separator);
    }
  }
  out += separator ? "\"" : "]";
}

}  // namespace

std::string sheet_answer_text(SheetData& data) {
  const Grid& grid = data.grid;
  const auto separator = free_separator(grid.texts());
  std::string out;
  out.reserve(cells_size(grid) + data.name.size() + 192);
  out += "{\"cells\":";
  append_cells(out, grid, separator);
  out += ",\"colored\":";
  append_json_integer(out, data.colored);
  out += ",\"columns\":";
  append_json_integer(out, grid.columns());
  out += ",\"links\":";
  append_json_integer(out, data.links);
  out += ",\"name\":";
  append_text(out, data.name, true);
  out += ",\"rows\":";
  append_json_integer(out, grid.rows());
  if (separator) {
    out += ",\"separator\":";
    append_text(out, *separator, true);
  }
  out += ",\"unmerged\":";
  append_json_integer(out, data.unmerged);
  out += '}';
  data.grid = Grid{};
  return out;
}

}  // namespace quillmar::spreadsheets
