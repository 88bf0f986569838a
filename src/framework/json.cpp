/*
 * Parses JSON text under a nesting limit, using a parser callback that drops containers past it,
 * and offers a strict form that discards the whole value instead.
 */
#include "framework/json.h"

namespace quillmar::framework {

BoundedJson parse_bounded(std::string_view text, int max_depth) {
  BoundedJson out;
  const Json::parser_callback_t keep_shallow = [&out, max_depth](int depth, Json::parse_event_t event, Json&) {
    const bool opens = event == Json::parse_event_t::object_start || event == Json::parse_event_t::array_start;
    // Depth counts from 0 at the outermost container: with max_depth 1, [[1]] gives [] and sets
    // too_deep.
    if (opens && depth >= max_depth) {
      out.too_deep = true;
      return false;
    }
    return true;
  };
  out.value = Json::parse(text.begin(), text.end(), keep_shallow, /*allow_exceptions=*/false);
  return out;
}

Json parse_bounded_or_discarded(std::string_view text, int max_depth) {
  BoundedJson parsed = parse_bounded(text, max_depth);
  if (parsed.too_deep) return Json(Json::value_t::discarded);
  return std::move(parsed.value);
}

}  // namespace quillmar::framework
