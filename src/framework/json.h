#pragma once
// JSON as it crosses the bridge. Objects keep their keys sorted, which the
// bridge promises for object arguments.
#include <string_view>

#include <nlohmann/json.hpp>

namespace quillmar::framework {
using Json = nlohmann::json;

// Nesting deeper than this is refused wherever outside JSON text enters the
// host (frames from pages, files read as JSON). The interface never nests
// beyond a dozen levels; copying and writing a value recurse once per level,
// so the limit also bounds the stack they use.
inline constexpr int kMaxJsonDepth = 128;

struct BoundedJson {
  Json value;             // discarded when the text is not JSON
  bool too_deep = false;  // parts nested past the limit were left out of `value`
};

// Parses `text` without ever building a value nested past `max_depth`:
// deeper parts are dropped and `too_deep` says so, so a caller can still read
// what sits above them (a request's id). Never throws.
BoundedJson parse_bounded(std::string_view text, int max_depth = kMaxJsonDepth);

// The whole value of `text`, or a discarded value when it is not JSON or
// nests past `max_depth`. Never throws.
Json parse_bounded_or_discarded(std::string_view text, int max_depth = kMaxJsonDepth);

}  // namespace quillmar::framework
