/*
 * Parses fixed-width dates strictly and counts the ones in a seven-day window. Text becomes a day
 * number, so month and year ends need no special handling.
 */
#include "usage/dates.h"

#include <chrono>
#include <charconv>

#include "framework/local_time.h"

namespace quillmar::usage {
namespace {

std::optional<std::chrono::sys_days> parse_day(std::string_view text) {
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
  auto number = [&](std::size_t from, std::size_t length) -> std::optional<int> {
    int value = 0;
    const char* first = text.data() + from;
    const auto [end, error] = std::from_chars(first, first + length, value);
    // end must reach the last character, so "1a" fails instead of reading as 1.
    if (error != std::errc() || end != first + length) return std::nullopt;
    return value;
  };
  const auto year = number(0, 4), month = number(5, 2), day = number(8, 2);
  if (!year || !month || !day) return std::nullopt;
  const std::chrono::year_month_day date{std::chrono::year(*year), std::chrono::month(static_cast<unsigned>(*month)),
                                         std::chrono::day(static_cast<unsigned>(*day))};
  // Digits alone can still name no real day: 2023-02-30 parses into numbers and is rejected here.
  if (!date.ok()) return std::nullopt;
  return std::chrono::sys_days(date);
}

}  // namespace

std::string local_today() { return framework::local_now("%Y-%m-%d"); }

unsigned days_used_in_week(const std::vector<std::string>& days, std::string_view today) {
  const auto last = parse_day(today);
  if (!last) return 0;
  // With today 2024-03-03 the window starts at 2024-02-26.
  const auto first = *last - std::chrono::days(6);
  unsigned count = 0;
  for (const auto& text : days) {
    const auto day = parse_day(text);
    // A date listed twice counts twice, so record_start adds today only when it is absent.
    if (day && *day >= first && *day <= *last) ++count;
  }
  return count;
}

}  // namespace quillmar::usage
