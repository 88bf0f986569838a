#pragma once
// What the usage commands do to "usage.json". `today` is the local date
// ("%Y-%m-%d"); every function reads the file and writes it back whole (see
// change_usage for the failure rule), so none of them fails.
#include <filesystem>
#include <optional>
#include <string>

#include "framework/json.h"
#include "usage/stored.h"

namespace quillmar::usage {

// The answer of the consent commands: the stored answer, the install id, the
// time of the last accepted report, the number of queued events, and "linux"
// with the machine's architecture.
framework::Json usage_view(const Stored& stored);

void record_event(const std::filesystem::path& file, const std::string& today, const std::string& name,
                  const framework::Json& props);

// A start of the application: today joins the days of use (the latest 30
// kept), a new version counts "update_installed". Answers {days_used_7,
// updated_from} (the version seen at the last start when it differs).
framework::Json record_start(const std::filesystem::path& file, const std::string& today, const std::string& version);

// Yes moves the pending events into the queue and keeps an install id already
// set; no forgets the id, the last report and every event.
Stored set_consent(const std::filesystem::path& file, const std::string& today, bool on,
                   const std::optional<std::string>& install_id);

// With consent given: a new install id and an empty queue; otherwise nothing changes.
Stored renew_install_id(const std::filesystem::path& file, const std::string& install_id);

}  // namespace quillmar::usage
