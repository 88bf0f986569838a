#pragma once
// The catalogue copied as files rather than page by page: the launch copy,
// taken before this process opens the catalogue, where nothing is to be
// waited for and the kernel copies faster than SQLite reads.
#include <cstdint>
#include <filesystem>
#include <functional>

namespace quillmar::backups {

// Runs `work` while no other connection can change the SQLite database
// `database` or its journal: a write transaction is held on it (waiting as
// long as SQLite's busy timeout for a writer already there), so no write
// lands and no checkpoint can restart or cut the journal. A checkpoint that
// copies committed pages into the file may still run; those pages are in the
// journal too. Nothing is written, and the journal is not folded in on
// closing. Throws CommandError with SQLite's message ("database is locked",
// "file is not a database", …) before `work` runs, and whatever `work` throws.
void hold_off_writers(const std::filesystem::path& database, const std::function<void()>& work);

// Copies `source` byte for byte to `dest` (which must not exist) and, when it
// is not empty, its journal to "{dest}-wal", holding writers off meanwhile.
// Opening `dest` then reads what `source` held. Answers the size `dest` must
// have. Throws CommandError with the system's or SQLite's message; `dest`
// and its journal may then hold part of a copy, for the caller to remove.
std::uintmax_t copy_whole_database(const std::filesystem::path& source, const std::filesystem::path& dest);

}  // namespace quillmar::backups
