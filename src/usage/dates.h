#pragma once
// Calendar dates as usage data keeps them: local dates written "%Y-%m-%d".
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillmar::usage {

// Today's date in the local time zone.
std::string local_today();

// How many of `days` parse as dates from six days before `today` to `today`,
// both included.
unsigned days_used_in_week(const std::vector<std::string>& days, std::string_view today);

}  // namespace quillmar::usage
