#pragma once
// Counting coloured cells: a coloured cell with a value always counts; an
// empty coloured one counts only inside the table, between the first and the
// last row holding a value and within the columns that ever hold one.
#include <cstdint>
#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace quillmar::sheet_extras {

class ColourTally {
 public:
  // A cell closed in the current row.
  void cell(std::uint32_t column, bool has_value, bool coloured);
  // Closes the current row.
  void end_row();
  // The count over the whole sheet, once every row is closed.
  std::uint64_t total() const;

 private:
  std::vector<std::uint32_t> row_list_;
  std::map<std::uint32_t, std::uint64_t> counted_, pending_;
  std::uint64_t coloured_with_value_ = 0;
  std::optional<std::pair<std::uint32_t, std::uint32_t>> value_span_;
  bool seen_value_row_ = false;
  bool row_has_value_ = false;
};

}  // namespace quillmar::sheet_extras
