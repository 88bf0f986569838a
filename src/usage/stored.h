#pragma once
// The whole of "usage.json": consent, dates, the install id and the two lists
// of counted events. Reading never fails; writing gives one compact text.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/json.h"

namespace quillmar::usage {

struct QueuedEvent {
  std::string day;  // local date, "%Y-%m-%d"
  std::string name;
  framework::Json props = framework::Json::object();  // keys sorted
  std::uint32_t n = 1;                                 // saturating
};

struct Stored {
  std::optional<bool> consent;  // none: not asked yet
  std::optional<std::string> asked_at;
  std::optional<std::string> install_id;
  std::optional<std::uint64_t> last_sent;  // Unix seconds
  std::optional<std::string> last_version;
  std::vector<std::string> days;      // ascending, at most kDaysKept
  std::vector<QueuedEvent> queue;     // oldest first, at most kQueueLimit
  std::vector<QueuedEvent> pending;   // before the answer, at most kPendingLimit
};

inline constexpr std::size_t kPendingLimit = 200;
inline constexpr std::size_t kQueueLimit = 1000;
inline constexpr std::size_t kDaysKept = 30;

// The record a text holds. Text that is not a JSON object reads as the empty
// record; missing keys and values of the wrong kind take the empty record's
// values, list entries that are not events or dates are skipped.
Stored read_stored(std::string_view text);
Stored stored_from_json(const framework::Json& object);

// The compact JSON text of the record, its eight keys in their fixed order.
std::string stored_text(const Stored& stored);

framework::Json event_json(const QueuedEvent& event);

}  // namespace quillmar::usage
