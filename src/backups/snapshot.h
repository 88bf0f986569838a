#pragma once
#include <filesystem>

namespace quillmar::backups {

// Writes a consistent snapshot of the SQLite database `source` to `dest`:
// SQLite's online backup in one read transaction, so other connections may go
// on writing and the pages still in the journal are included. The snapshot is
// written under a temporary name, checked (header rule and exact size), forced
// to disk and only then renamed to `dest`, so a copy stopped part way is never
// found under `dest`. `source` is only read. Throws CommandError with
// the system's or SQLite's message; `dest` is then untouched.
void snapshot_database(const std::filesystem::path& source, const std::filesystem::path& dest);

}  // namespace quillmar::backups
