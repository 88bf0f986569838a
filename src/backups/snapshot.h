#pragma once
#include <filesystem>
#include <functional>

namespace quillmar::backups {

// How a snapshot reads the catalogue.
enum class Reading {
  // SQLite's online backup in one read transaction: other connections may go
  // on writing, and the pages still in the journal are included.
  Pages,
  // The file and its journal byte for byte while writers are held off (see
  // whole_copy.h): faster, for a catalogue no connection of ours is using.
  WholeFile,
};

// Writes a consistent snapshot of the SQLite database `source` to `dest`,
// read page by page. The snapshot is written under a temporary name, checked
// (exact size and header rule), forced to disk and only then
// renamed to `dest`, so a copy stopped part way is never found under `dest`.
// `source` is only read. Throws CommandError with the system's or SQLite's
// message; `dest` is then untouched.
void snapshot_database(const std::filesystem::path& source, const std::filesystem::path& dest);

// The same, read as `reading` says (a whole file's header is not checked:
// it may be older than the journal copied beside it), except that `place`
// looks at the finished snapshot under its temporary name and answers where
// it goes: `dest` or another path. `place` must leave one file, the journal
// folded in. Answers that path. `place` may throw; nothing is left behind
// then.
using PlaceSnapshot = std::function<std::filesystem::path(const std::filesystem::path& written)>;
std::filesystem::path snapshot_database(const std::filesystem::path& source, const std::filesystem::path& dest,
                                        Reading reading, const PlaceSnapshot& place);

}  // namespace quillmar::backups
