/*
 * Runs one update check from address to answer. It picks the first-check or the ordinary address
 * from the marker and the stored prefs, asks the updater, and only after a good reply records the
 * marker and the time. The result then goes to two places: the pending slot, which a later install
 * reads, and the JSON summary returned to the caller.
 */
#include "updates/check.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <ctime>

#include "framework/command.h"
#include "framework/log.h"
#include "framework/service_address.h"
#include "updates/log_target.h"
#include "updates/prefs.h"

namespace quillmar::updates {

namespace fs = std::filesystem;
namespace updater = framework::updater;
using framework::CommandError;
using framework::Json;

namespace {

// Failures are ignored: the marker only saves a later check its "?first=1".
void write_marker(const fs::path& marker) {
  std::error_code ignored;
  fs::create_directories(marker.parent_path(), ignored);
  // Only the file's existence counts, so nothing is written and an existing marker is left as it
  // is.
  const int fd = ::open(marker.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
  if (fd >= 0) ::close(fd);
}

std::string first_check_address(const updater::UpdaterSettings& settings) {
  const std::string address = updater::service_base(settings.endpoint) + "/update/" + updater::update_target() + "/" +
                              updater::update_arch() + "/" + settings.current_version + "?first=1";
  if (!framework::allowed_service_host(address)) throw CommandError("first check url: not a usable address: " + address);
  return address;
}

// std::time answers -1 on failure; the clamp stores that as 0.
std::int64_t unix_now() { return std::max<std::int64_t>(static_cast<std::int64_t>(std::time(nullptr)), 0); }

// The first ten characters, never cutting one in two.
std::string first_ten(const std::string& text) {
  // `cut` counts bytes, `characters` counts UTF-8 characters. For "é" (C3 A9) it steps over C3,
  // then over A9, because A9 & C0 is 80, the mark of a continuation byte.
  std::size_t cut = 0;
  for (int characters = 0; cut < text.size() && characters < 10; ++characters) {
    ++cut;
    while (cut < text.size() && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) ++cut;
  }
  return text.substr(0, cut);
}

Json info_json(const updater::Update& update) {
  return {{"version", update.version},
          {"date", update.date ? Json(first_ten(*update.date)) : Json(nullptr)},
          {"notes", update.notes}};
}

}  // namespace

fs::path first_check_marker(const framework::AppPaths& paths) { return paths.data_dir / "first-check"; }

Json check_for_updates(const framework::AppPaths& paths, const updater::UpdaterSettings& settings, PendingUpdate& slot) {
  const fs::path marker = first_check_marker(paths);
  std::error_code ignored;
  bool first = false;
  // An error while looking counts as a missing marker, and the stored last check then decides.
  if (!fs::exists(marker, ignored)) {
    if (read_update_prefs(paths.config_dir).last_check) {
      write_marker(marker);
    } else {
      first = true;
    }
  }
  const std::string address = first ? first_check_address(settings) : updater::endpoint_address(settings);

  std::optional<updater::Update> found;
  try {
    found = updater::check_for_update(address, settings.current_version);
  } catch (const CommandError& e) {
    framework::log::warn(kLogTarget, std::string("update check failed: ") + e.what());
    // Leaves before the marker, the stored time and the slot are touched, so an update found
    // earlier stays pending and a failed first check is tried as a first check again.
    throw;
  }
  if (first) write_marker(marker);
  try {
    change_update_prefs(paths.config_dir, [](UpdatePrefs& prefs) { prefs.last_check = unix_now(); });
  } catch (const CommandError&) {
    // The check itself went well; the next one simply runs sooner.
  }

  if (!found) {
    framework::log::info(kLogTarget, "update check: up to date");
    // Drops an update found by an earlier check, which would otherwise still be offered to an
    // install.
    slot.set(std::nullopt);
    return nullptr;
  }
  // The summary and the log line must be made before `found` is moved into the slot.
  const Json info = info_json(*found);
  framework::log::info(kLogTarget, "update check: " + found->version + " available");
  slot.set(std::move(found));
  return info;
}

}  // namespace quillmar::updates
