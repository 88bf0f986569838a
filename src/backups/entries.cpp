/*
 * Turns files on disk into the records the interface shows. copies_in walks a folder and has
 * entry_from build a record for each regular file with a copy's name, drawing on the name, the
 * metadata and the header check. The finished list then goes through sort_newest_first.
 */
#include "backups/entries.h"

#include <sys/stat.h>

#include <algorithm>

#include "backups/header_check.h"
#include "backups/names.h"
#include "framework/utf8.h"

namespace quillmar::backups {

framework::Json to_json(const BackupEntry& entry) {
  return {{"name", entry.name}, {"path", entry.path},     {"when", entry.when},    {"size", entry.size},
          {"place", entry.place}, {"device", entry.device}, {"intact", entry.intact}};
}

std::optional<BackupEntry> entry_from(const std::filesystem::path& path, const std::string& place) {
  const std::string text = path.string();
  if (!framework::utf8::is_valid(text)) return std::nullopt;
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return std::nullopt;

  BackupEntry entry;
  entry.name = path.filename().string();
  entry.path = text;
  const auto parsed = parse_name(entry.name);
  // The time in the name wins because a file's modification time can change when it is moved or
  // synced: "pemdro-tracks-1700000000-a1b2.db" gives 1700000000. A modification time before 1970
  // is raised to 0.
  entry.when = parsed.seconds.value_or(std::max<std::int64_t>(0, info.st_mtime));
  entry.size = static_cast<std::uintmax_t>(info.st_size);
  entry.place = place;
  entry.device = parsed.device;
  entry.intact = header_intact(path);
  return entry;
}

std::vector<BackupEntry> copies_in(const std::filesystem::path& folder, const std::string& place) {
  std::vector<BackupEntry> entries;
  std::error_code error;
  // A failed increment ends the walk, and the records gathered up to then are still returned.
  for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    std::error_code kind_error;
    if (!is_copy_name(it->path().filename().string()) || !it->is_regular_file(kind_error)) continue;
    if (auto entry = entry_from(it->path(), place)) entries.push_back(std::move(*entry));
  }
  sort_newest_first(entries);
  return entries;
}

void sort_newest_first(std::vector<BackupEntry>& entries) {
  std::stable_sort(entries.begin(), entries.end(),
                   [](const BackupEntry& a, const BackupEntry& b) { return a.when > b.when; });
}

}  // namespace quillmar::backups
