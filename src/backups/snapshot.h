#pragma once
#include <filesystem>
#include <functional>

namespace quillmar::backups {

// Writes a consistent snapshot of the SQLite database `source` to `dest`:
// SQLite's online backup in one read transaction, so other connections may go
// on writing and the pages still in the journal are included. The snapshot is
// written under a temporary name, checked (header rule and exact size), forced
// to disk and only then renamed to `dest`, so a copy stopped part way is never
// found under `dest`. `source` is only read. Throws CommandError with
// the system's or SQLite's message; `dest` is then untouched.
void snapshot_database(const std::filesystem::path& source, const std::filesystem::path& dest);

// The same, except that `place` looks at the finished, checked snapshot
// (under its temporary name) and answers where it goes: `dest` or another
// path. Answers that path. `place` may throw; nothing is left behind then.
using PlaceSnapshot = std::function<std::filesystem::path(const std::filesystem::path& written)>;
std::filesystem::path snapshot_database(const std::filesystem::path& source, const std::filesystem::path& dest,
                                        const PlaceSnapshot& place);

}  // namespace quillmar::backups
