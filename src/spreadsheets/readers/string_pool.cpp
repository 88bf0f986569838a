#include "spreadsheets/readers/string_pool.h"

#include "spreadsheets/workbook.h"

namespace quillmar::spreadsheets {

void StringPool::add(std::string_view text) {
  if (ends_.size() >= kLimit) throw CommandError("The workbook is damaged: it shares more than 16 million strings.");
  chars_.append(text);
  ends_.push_back(chars_.size());
}

std::string_view StringPool::at(std::uint64_t index) const {
  if (index >= ends_.size()) return {};
  const std::size_t begin = index == 0 ? 0 : ends_[index - 1];
  return std::string_view(chars_).substr(begin, ends_[index] - begin);
}

}  // namespace quillmar::spreadsheets
