/*
 * Sorts number formats into plain, date or time, and elapsed, either by fixed id ranges or by one
 * left-to-right scan of a format code. The scan steps over literal and bracketed parts, so a
 * letter there is not taken for a date. An elapsed bracket settles the answer at once, while a
 * date letter only sets a flag, since such a bracket may still follow.
 */
#include "spreadsheets/number_formats.h"

namespace quillmar::spreadsheets {
namespace {

char lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// [h], [hh], [mm], [ss] and the like: one time letter repeated.
bool is_elapsed_bracket(std::string_view inside) {
  if (inside.empty()) return false;
  const char first = lower(inside.front());
  if (first != 'h' && first != 'm' && first != 's') return false;
  for (char c : inside) {
    if (lower(c) != first) return false;
  }
  return true;
}

// `at` must not exceed code.size(), or the unsigned subtraction wraps.
bool starts_with_general(std::string_view code, std::size_t at) {
  constexpr std::string_view kGeneral = "general";
  if (code.size() - at < kGeneral.size()) return false;
  for (std::size_t i = 0; i < kGeneral.size(); ++i) {
    if (lower(code[at + i]) != kGeneral[i]) return false;
  }
  return true;
}

}  // namespace

NumberFormatKind builtin_format_kind(std::uint32_t id) {
  if (id == 46) return NumberFormatKind::Elapsed;
  if ((id >= 14 && id <= 22) || (id >= 27 && id <= 36) || id == 45 || id == 47 || (id >= 50 && id <= 58)) {
    return NumberFormatKind::DateTime;
  }
  return NumberFormatKind::Plain;
}

NumberFormatKind format_code_kind(std::string_view code) {
  bool date_letters = false;
  for (std::size_t i = 0; i < code.size(); ++i) {
    const char c = code[i];
    if (c == '"') {
      const auto close = code.find('"', i + 1);
      // An unclosed quote ends the scan; the letters seen before it still decide.
      if (close == std::string_view::npos) break;
      i = close;
    } else if (c == '\\' || c == '_' || c == '*') {
      ++i;
    } else if (c == '[') {
      const auto close = code.find(']', i + 1);
      if (close == std::string_view::npos) break;
      if (is_elapsed_bracket(code.substr(i + 1, close - i - 1))) return NumberFormatKind::Elapsed;
      // Other brackets are skipped whole, so the d in "[Red]0.00" does not make it a date.
      i = close;
    } else if (starts_with_general(code, i)) {
      // Six here and one from the loop step over the seven letters of "general".
      i += 6;
    } else {
      const char l = lower(c);
      if (l == 'd' || l == 'm' || l == 'y' || l == 'h' || l == 's') date_letters = true;
    }
  }
  return date_letters ? NumberFormatKind::DateTime : NumberFormatKind::Plain;
}

}  // namespace quillmar::spreadsheets
