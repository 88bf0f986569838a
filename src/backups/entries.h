#pragma once
// What the interface is told about one copy file.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "framework/json.h"

namespace quillmar::backups {

// Where a copy lies: the backups folder, the mirror folder, or a file the user
// picked.
inline constexpr const char* kPlaceLocal = "local";
inline constexpr const char* kPlaceFolder = "folder";
inline constexpr const char* kPlaceFile = "file";

struct BackupEntry {
  std::string name;
  std::string path;
  std::int64_t when = 0;  // Unix seconds
  std::uintmax_t size = 0;
  std::string place;
  std::string device;  // "" when the name carries no slug
  bool intact = false;  // passes the header check
};

framework::Json to_json(const BackupEntry& entry);

// The entry of one file: `when` from its name, else its modification time (0
// when unreadable). Nothing when the path is not valid text or the file's
// metadata cannot be read. Only reads metadata and the 32-byte header.
std::optional<BackupEntry> entry_from(const std::filesystem::path& path, const std::string& place);

// The entries of the copies in `folder` (regular files named like copies),
// newest first, equal times keeping their listing order. An unreadable or
// missing folder gives none.
std::vector<BackupEntry> copies_in(const std::filesystem::path& folder, const std::string& place);

// Sorts newest first; entries with equal times keep their order.
void sort_newest_first(std::vector<BackupEntry>& entries);

}  // namespace quillmar::backups
