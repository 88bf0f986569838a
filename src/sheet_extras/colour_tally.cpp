/*
 * Counts the coloured cells inside the smallest rectangle that holds every cell with a value, in
 * one pass and without knowing that rectangle beforehand. The caller reports a row's cells through
 * cell, closes the row with end_row, and reads total after the last row. Coloured cells without a
 * value are held back per column until a later row with a value shows that they lie between value
 * rows; total then drops the columns outside the value span. Rows must come from top to bottom, as
 * the holding back depends on it.
 */
#include "sheet_extras/colour_tally.h"

#include <algorithm>

namespace quillmar::sheet_extras {

// Cells of a row may come in any column order, as the span is widened by minimum and maximum. The
// same column reported twice in a row is counted twice.
void ColourTally::cell(std::uint32_t column, bool has_value, bool coloured) {
  if (!has_value) {
    // An empty coloured cell may still lie outside the rectangle, so it waits in the row's list
    // until end_row knows whether the row holds a value.
    if (coloured) row_list_.push_back(column);
    return;
  }
  row_has_value_ = true;
  if (value_span_) {
    value_span_->first = std::min(value_span_->first, column);
    value_span_->second = std::max(value_span_->second, column);
  } else {
    value_span_.emplace(column, column);
  }
  // A cell with a value is inside the rectangle by definition, so it is counted at once and needs
  // no later filtering by row or column.
  if (coloured) ++coloured_with_value_;
}

// Settles the row's empty coloured cells: a row with a value counts them straight away, a row
// without one adds them to the pending counts. It must also be called for the last row, or that
// row's empty coloured cells are missing from the total.
void ColourTally::end_row() {
  if (row_has_value_) {
    // Pending rows count only when a value row stands on both sides of them. With values in rows 2
    // and 4 and an empty coloured cell in each of rows 1, 3 and 5, only the one in row 3 passes:
    // row 1 is dropped here at row 2, and row 5 stays pending.
    if (seen_value_row_) {
      for (const auto& [column, count] : pending_) counted_[column] += count;
    }
    // Cleared in both cases: the counts were either just added, and must not be added again at the
    // next value row, or belong to rows above the first value.
    pending_.clear();
    seen_value_row_ = true;
    for (std::uint32_t column : row_list_) ++counted_[column];
  } else {
    // If no later row has a value, these counts stay here and total does not read them, which
    // leaves out coloured rows below the last value.
    for (std::uint32_t column : row_list_) ++pending_[column];
  }
  // The row state is reset so that the next row starts empty; the column span and the counts carry
  // on across rows.
  row_list_.clear();
  row_has_value_ = false;
}

// Changes nothing, so it can be asked repeatedly. Before end_row it already includes the open
// row's coloured cells with values, but not its empty ones.
std::uint64_t ColourTally::total() const {
  std::uint64_t total = coloured_with_value_;
  // Without a value in any cell there is no column range, so no empty coloured cell can count.
  if (!value_span_) return total;
  // Columns are filtered only here because any later row may still widen the span. With a span of
  // 2 to 5 and counts at columns 1, 2, 5 and 7, the walk starts at 2, adds 2 and 5, and stops at
  // 7; both ends are included. It relies on the counts being ordered by column.
  for (auto it = counted_.lower_bound(value_span_->first); it != counted_.end() && it->first <= value_span_->second;
       ++it) {
    total += it->second;
  }
  return total;
}

}  // namespace quillmar::sheet_extras
