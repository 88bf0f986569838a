#pragma once
// A workbook's shared strings in one buffer, so a table of millions of short
// strings costs little more than its text.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quillmar::spreadsheets {

class StringPool {
 public:
  // Most strings a workbook may share; more is refused as damaged.
  static constexpr std::size_t kLimit = 16'000'000;

  // Appends one string; throws CommandError past kLimit.
  void add(std::string_view text);
  std::size_t size() const { return ends_.size(); }
  // The string at `index`, or nothing (an empty view) when out of range.
  std::string_view at(std::uint64_t index) const;

 private:
  std::string chars_;
  std::vector<std::size_t> ends_;
};

}  // namespace quillmar::spreadsheets
