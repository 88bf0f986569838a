/*
 * Converts the usage record between its JSON text and Stored. Reading goes from text through a
 * depth-bounded parse to stored_from_json, which checks kinds field by field, so that one bad
 * value costs that value or list entry and not the record. Writing joins the text by hand to fix
 * the key order, leaving single values to the JSON library. Size limits on the lists are not
 * applied here; they act where the record is changed.
 */
#include "usage/stored.h"

#include <limits>

namespace quillmar::usage {
namespace {

using framework::Json;

// "usage.json" is ours, and the props it keeps came from pages whose frames
// the bridge already bounds; a file nested deeper than this was damaged or
// planted. Copying and writing a value recurse once per level, and this many
// levels stay well within a thread's stack.
constexpr int kUsageFileDepth = 8192;

template <class T>
std::optional<T> optional_of(const Json& object, const char* key, bool (Json::*is_kind)() const noexcept) {
  const auto found = object.find(key);
  // The kind test runs before get, which could throw or convert on another type. is_kind points to
  // a member such as is_string, so callers choose how strict the match is.
  if (found == object.end() || !((*found).*is_kind)()) return std::nullopt;
  return found->get<T>();
}

std::optional<QueuedEvent> event_from(const Json& item) {
  if (!item.is_object()) return std::nullopt;
  const auto day = optional_of<std::string>(item, "day", &Json::is_string);
  const auto name = optional_of<std::string>(item, "name", &Json::is_string);
  if (!day || !name) return std::nullopt;
  QueuedEvent event{*day, *name};
  // Missing or mistyped props leave the empty object, so the event survives; a missing day, name
  // or n drops it.
  if (const auto props = item.find("props"); props != item.end() && props->is_object()) event.props = *props;
  const auto n = optional_of<std::uint64_t>(item, "n", &Json::is_number_unsigned);
  // Zero, negative and fractional counts are refused, so an entry in the list stands for at least
  // one event.
  if (!n || *n == 0) return std::nullopt;
  // A count above 32 bits is clamped: 5,000,000,000 becomes 4,294,967,295.
  event.n = static_cast<std::uint32_t>(std::min<std::uint64_t>(*n, std::numeric_limits<std::uint32_t>::max()));
  return event;
}

std::vector<QueuedEvent> events_from(const Json& object, const char* key) {
  std::vector<QueuedEvent> events;
  const auto found = object.find(key);
  if (found == object.end() || !found->is_array()) return events;
  for (const auto& item : *found) {
    if (auto event = event_from(item)) events.push_back(std::move(*event));
  }
  return events;
}

Json null_or(const auto& value) { return value ? Json(*value) : Json(nullptr); }

void append_events(std::string& out, const std::vector<QueuedEvent>& events) {
  out += '[';
  for (std::size_t i = 0; i < events.size(); ++i) {
    if (i > 0) out += ',';
    const auto& event = events[i];
    // dump on the strings adds the quotes and escapes. An entry looks like
    // {"day":"2024-05-01","name":"x","props":{},"n":2}.
    out += "{\"day\":" + Json(event.day).dump() + ",\"name\":" + Json(event.name).dump() +
           ",\"props\":" + event.props.dump() + ",\"n\":" + std::to_string(event.n) + "}";
  }
  out += ']';
}

}  // namespace

Stored stored_from_json(const Json& object) {
  Stored stored;
  // A discarded parse is not an object either, so broken text ends here as the empty record.
  if (!object.is_object()) return stored;
  stored.consent = optional_of<bool>(object, "consent", &Json::is_boolean);
  stored.asked_at = optional_of<std::string>(object, "asked_at", &Json::is_string);
  stored.install_id = optional_of<std::string>(object, "install_id", &Json::is_string);
  stored.last_sent = optional_of<std::uint64_t>(object, "last_sent", &Json::is_number_unsigned);
  stored.last_version = optional_of<std::string>(object, "last_version", &Json::is_string);
  if (const auto days = object.find("days"); days != object.end() && days->is_array()) {
    for (const auto& day : *days) {
      if (day.is_string()) stored.days.push_back(day.get<std::string>());
    }
  }
  stored.queue = events_from(object, "queue");
  stored.pending = events_from(object, "pending");
  return stored;
}

Stored read_stored(std::string_view text) {
  return stored_from_json(framework::parse_bounded_or_discarded(text, kUsageFileDepth));
}

// Unlike append_events this builds a JSON object, whose keys are sorted: day, n, name, props.
Json event_json(const QueuedEvent& event) {
  return Json{{"day", event.day}, {"name", event.name}, {"props", event.props}, {"n", event.n}};
}

// Every field is written, absent ones as null, which the reader's kind tests turn back into
// absent.
std::string stored_text(const Stored& stored) {
  std::string out = "{\"consent\":" + null_or(stored.consent).dump();
  out += ",\"asked_at\":" + null_or(stored.asked_at).dump();
  out += ",\"install_id\":" + null_or(stored.install_id).dump();
  out += ",\"last_sent\":" + null_or(stored.last_sent).dump();
  out += ",\"last_version\":" + null_or(stored.last_version).dump();
  out += ",\"days\":" + Json(stored.days).dump();
  out += ",\"queue\":";
  append_events(out, stored.queue);
  out += ",\"pending\":";
  append_events(out, stored.pending);
  out += '}';
  return out;
}

}  // namespace quillmar::usage
