#include "backups/copies.h"

#include <algorithm>
#include <chrono>
#include <fstream>

#include "backups/device.h"
#include "backups/files.h"
#include "backups/locations.h"
#include "backups/names.h"
#include "backups/prefs.h"
#include "backups/prune.h"
#include "backups/snapshot.h"
#include "backups/usable.h"
#include "framework/command.h"

namespace quillmar::backups {
namespace {

using framework::CommandError;

std::int64_t now_seconds() {
  const auto since_epoch = std::chrono::system_clock::now().time_since_epoch();
  return std::chrono::duration_cast<std::chrono::seconds>(since_epoch).count();
}

// The copy's path in `folder`, named by the time. Pruning goes by name, so a
// new copy is never named before one already there: within a burst, or after
// the clock was set back, it takes the second after the newest copy, and no
// two copies share a second whatever their reasons. Names past ten digits
// (not ours) are not followed. Never fails.
std::filesystem::path next_copy_path(const std::filesystem::path& folder, const std::string& slug,
                                     const std::optional<std::string>& reason) {
  constexpr std::int64_t kLastTenDigitSecond = 9'999'999'999;
  std::int64_t seconds = std::max<std::int64_t>(now_seconds(), 0);
  std::error_code error;
  for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    const auto taken = parse_name(it->path().filename().string()).seconds;
    if (taken && *taken >= seconds && *taken < kLastTenDigitSecond) seconds = *taken + 1;
  }
  return folder / copy_name(seconds, slug, reason);
}

std::filesystem::path create_folder(const std::filesystem::path& folder) {
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) throw CommandError("Backups folder: " + error.message());
  return folder;
}

const char* fault_word(Fault fault) { return fault == Fault::NewerVersion ? "newer-version" : "damaged"; }

bool is_folder(const std::filesystem::path& path) {
  std::error_code error;
  return std::filesystem::is_directory(path, error);
}

// Copies the new local copy into the mirror folder when one is set.
void mirror_copy(const framework::App& app, const std::filesystem::path& local, BackupResult& result) {
  const auto folder_text = read_prefs(app).folder;
  if (!folder_text) return;
  const std::filesystem::path folder = *folder_text;
  if (!is_folder(folder)) {
    result.mirror_error = "the folder isn’t reachable";
    return;
  }
  remove_stale_parts(folder);
  const auto mirrored = folder / local.filename();
  try {
    copy_file_atomically(local, mirrored);
  } catch (const std::exception& e) {
    result.mirror_error = e.what();
    return;
  }
  prune(folder, PruneGroups::PerDevice, mirrored);
  result.mirrored = true;
}

bool can_write_into(const std::filesystem::path& folder) {
  const auto probe = folder / ".quillmar-write-test";
  {
    std::ofstream out(probe, std::ios::binary | std::ios::trunc);
    out << "ok";
    out.close();
    if (!out) return false;
  }
  std::error_code ignored;
  std::filesystem::remove(probe, ignored);
  return true;
}

}  // namespace

framework::Json to_json(const BackupResult& result) {
  return {{"entry", to_json(result.entry)},
          {"mirrored", result.mirrored},
          {"mirror_error", result.mirror_error ? framework::Json(*result.mirror_error) : framework::Json(nullptr)}};
}

TakenCopy copy_catalogue(const framework::App& app, const std::optional<std::string>& reason, Reading reading,
                         const CatalogueRead& read) {
  if (reason && !is_valid_reason(*reason)) throw CommandError("That backup reason can’t be part of a file name.");
  const auto live = catalogue_path(app);
  if (!file_exists(live)) throw CommandError("There is no catalog yet.");

  const auto folder = create_folder(backups_folder(app));
  remove_stale_parts(folder);
  const auto slug = device_slug(app);
  TakenCopy taken;
  const auto place = [&](const std::filesystem::path& written) {
    if (read) read();
    // The bridge refuses a catalogue that ends inside a page. A page copy
    // leaves such an end out, so the catalogue is measured; a whole-file
    // copy has its very bytes.
    taken.verdict = judge_catalogue(written, reading == Reading::Pages ? live : std::filesystem::path());
    if (taken.verdict.fault == Fault::None) return next_copy_path(folder, slug, reason);
    const auto apart = unusable_folder(app);
    std::error_code error;
    std::filesystem::create_directories(apart, error);
    if (error) throw CommandError(error.message());
    const std::string word = fault_word(taken.verdict.fault);
    return next_copy_path(apart, slug, reason ? *reason + "-" + word : word);
  };
  try {
    taken.path = snapshot_database(live, next_copy_path(folder, slug, reason), reading, place);
  } catch (const std::exception& e) {
    throw CommandError(std::string("Copying: ") + e.what());
  }
  if (taken.verdict.fault != Fault::None) prune(taken.path.parent_path(), PruneGroups::All, taken.path, kUnusableKept);
  return taken;
}

BackupResult keep_good_copy(const framework::App& app, const TakenCopy& taken) {
  // Read back before anything else changes, so a failure leaves the other
  // copies as they were.
  auto entry = entry_from(taken.path, kPlaceLocal);
  if (!entry) throw CommandError("The copy can’t be read back after writing.");
  prune(taken.path.parent_path(), PruneGroups::All, taken.path);

  BackupResult result;
  mirror_copy(app, taken.path, result);
  result.entry = std::move(*entry);
  return result;
}

BackupResult take_copy(const framework::App& app, const std::optional<std::string>& reason, Reading reading,
                       const CatalogueRead& read) {
  const auto taken = copy_catalogue(app, reason, reading, read);
  if (taken.verdict.fault == Fault::NewerVersion) {
    throw CommandError("The catalog was made by a newer version of quillmar (" + taken.verdict.problem +
                       "), so its copy is kept apart at " + taken.path.string() + ".");
  }
  if (taken.verdict.fault == Fault::Damaged) {
    throw CommandError("The catalog is damaged (" + taken.verdict.problem + "), so its copy is kept apart at " +
                       taken.path.string() + ".");
  }
  return keep_good_copy(app, taken);
}

std::vector<BackupEntry> list_backups(const framework::App& app) {
  auto entries = copies_in(backups_folder(app), kPlaceLocal);
  if (const auto folder = read_prefs(app).folder) {
    auto mirrored = copies_in(*folder, kPlaceFolder);
    entries.insert(entries.end(), mirrored.begin(), mirrored.end());
  }
  sort_newest_first(entries);
  return entries;
}

BackupResult set_backup_folder(const framework::App& app, const std::string& path) {
  if (!is_folder(path)) throw CommandError("That folder isn’t there.");
  if (!can_write_into(path)) throw CommandError("Into that folder quillmar can’t write.");
  const auto before = read_prefs(app);
  auto prefs = before;
  prefs.folder = path;
  write_prefs(app, prefs);
  // The folder is kept only once its first copy is there.
  try {
    auto result = take_copy(app, std::nullopt);
    if (!result.mirrored) throw CommandError("The first backup couldn’t be saved there: " + result.mirror_error.value_or(""));
    return result;
  } catch (...) {
    try {
      write_prefs(app, before);
    } catch (const CommandError&) {
      // The first failure is the one to report.
    }
    throw;
  }
}

void clear_backup_folder(const framework::App& app) {
  auto prefs = read_prefs(app);
  prefs.folder.reset();
  write_prefs(app, prefs);
}

}  // namespace quillmar::backups
