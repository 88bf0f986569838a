#pragma once
// The full check of a catalogue file: whether this build can open it and
// read every page, as the bridge would at the next start.
#include <filesystem>
#include <string>

namespace quillmar::backups {

enum class Fault {
  None,
  Damaged,       // SQLite cannot open it, a page is broken, or it ends inside a page
  NewerVersion,  // whole, but its migrations are not this build's
};

struct Verdict {
  Fault fault = Fault::None;
  std::string problem;  // SQLite's or the migration check's words, "" when usable
};

// Opens `file` read-write (a file of our own: a snapshot or a staged copy,
// never the user's), runs SQLite's quick check, folds a journal lying beside
// it into it, and compares its migration history with this build's. The
// journal files SQLite makes while it is open are gone afterwards. For a
// snapshot, `taken_from` names the catalogue it was read from, which must
// end on a page boundary as the copy does. Never throws: every failure is a
// verdict.
Verdict judge_catalogue(const std::filesystem::path& file, const std::filesystem::path& taken_from = {});

}  // namespace quillmar::backups
