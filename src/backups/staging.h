#pragma once
// A chosen copy put beside the catalogue under a temporary name and given
// the full check there, so that neither the chosen file nor the catalogue is
// touched until the copy is known to be good.
#include <filesystem>

namespace quillmar::backups {

// Copies `chosen`, and its journal when a non-empty one lies beside it, to
// `staged` (and "{staged}-wal"), replacing whatever an earlier attempt left
// there. Throws CommandError with the system's error text; nothing is left
// at `staged` then.
void copy_to_stage(const std::filesystem::path& chosen, const std::filesystem::path& staged);

// Runs the full check on the staged file (see usable.h), leaving one whole
// file with its journal folded in, forced to disk. Throws CommandError:
// "The copy is damaged: {}" or "The copy was made by a newer version of
// quillmar, so this one can’t open it: {}"; the staged files are removed
// then.
void check_stage(const std::filesystem::path& staged);

// Removes the staged file and its journals; failures are ignored.
void remove_stage(const std::filesystem::path& staged);

}  // namespace quillmar::backups
