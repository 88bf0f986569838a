/*
 * Applies consent, start-up and event changes to the usage record. Each change is a callback given
 * to change_usage, which reads the record, runs the callback and saves under one lock, so
 * decisions rest on the current file and not on an earlier copy. Single events go through push,
 * which picks the list by consent; answers are built from the record that change_usage returns.
 */
#include "usage/store.h"

#include <algorithm>

#include "framework/system.h"
#include "usage/dates.h"
#include "usage/events.h"
#include "usage/usage_file.h"

namespace quillmar::usage {

using framework::Json;

namespace {

// Tests presence, not the value: a stored consent of false becomes false, and an absent one null.
Json null_or(const auto& value) { return value ? Json(*value) : Json(nullptr); }

}  // namespace

Json usage_view(const Stored& stored) {
  return Json{{"consent", null_or(stored.consent)},
              {"asked_at", null_or(stored.asked_at)},
              {"install_id", null_or(stored.install_id)},
              {"last_sent", null_or(stored.last_sent)},
              {"queued", stored.queue.size()},
              {"os", "linux"},
              {"arch", framework::machine_architecture()}};
}

void record_event(const std::filesystem::path& file, const std::string& today, const std::string& name,
                  const Json& props) {
  change_usage(file, [&](Stored& stored) { push(stored, today, name, props); });
}

Json record_start(const std::filesystem::path& file, const std::string& today, const std::string& version) {
  Json updated_from = nullptr;
  const Stored stored = change_usage(file, [&](Stored& stored) {
    auto& days = stored.days;
    if (std::find(days.begin(), days.end(), today) == days.end()) days.push_back(today);
    // These dates sort as text in calendar order. Sorting before the cut matters when the clock
    // moved back, as today may then not be the latest day.
    if (days.size() > 1) {
      std::sort(days.begin(), days.end());
      if (days.size() > kDaysKept) days.erase(days.begin(), days.end() - kDaysKept);
    }
    // Compared before last_version is overwritten. A first start has no earlier version and counts
    // nothing; any difference counts, a lower version included.
    if (stored.last_version && *stored.last_version != version) {
      push(stored, today, "update_installed", Json::object());
      updated_from = *stored.last_version;
    }
    stored.last_version = version;
  });
  return Json{{"days_used_7", days_used_in_week(stored.days, today)}, {"updated_from", updated_from}};
}

Stored set_consent(const std::filesystem::path& file, const std::string& today, bool on,
                   const std::optional<std::string>& install_id) {
  return change_usage(file, [&](Stored& stored) {
    stored.consent = on;
    stored.asked_at = today;
    if (on) {
      if (!stored.install_id) stored.install_id = install_id;
      // Appended without merging counts. The queue can exceed its limit after this, so trim_queue
      // follows.
      stored.queue.insert(stored.queue.end(), stored.pending.begin(), stored.pending.end());
      stored.pending.clear();
      trim_queue(stored);
    } else {
      stored.install_id.reset();
      stored.last_sent.reset();
      stored.queue.clear();
      stored.pending.clear();
    }
  });
}

Stored renew_install_id(const std::filesystem::path& file, const std::string& install_id) {
  return change_usage(file, [&](Stored& stored) {
    // Both no answer and a refusal stop here; change_usage still writes the record back.
    if (stored.consent != true) return;
    stored.install_id = install_id;
    // Leaves nothing counted under the former id to be reported under the new one.
    stored.queue.clear();
  });
}

}  // namespace quillmar::usage
