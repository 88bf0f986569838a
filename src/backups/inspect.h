#pragma once
#include <filesystem>

#include "backups/entries.h"

namespace quillmar::backups {

// The entry (place "file") of a file the user picked, after the header check.
// Throws CommandError with the check's message, or "The file can’t be read."
// when the entry cannot be made. Only reads metadata and the header.
BackupEntry inspect_copy(const std::filesystem::path& path);

}  // namespace quillmar::backups
