#pragma once
// Moving the running bundle into an install folder.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "framework/json.h"
#include "install_place/bundle.h"

namespace quillmar::install_place {

// The answer of install_place: should_move, place, version, installed_version.
// Reads the installed copy's "VERSION" file when the running copy is not in
// an install folder; logs "install place: {Place} at {bundle}" then.
framework::Json install_place_answer(const std::optional<std::filesystem::path>& bundle,
                                     const std::string& running_version, const InstallFolders& folders);

// Puts a copy of the program's own files of `bundle` (nothing else of the
// folder they are in) in an install folder and answers the program to
// start: the installed copy's when it is newer than the running version
// (nothing copied), else the new copy's. The folder is the system one when a
// probe file can be written there, else the user's, created with its parents.
// Whatever stands at the destination is renamed ".quillmar-old" first,
// removed after a good copy and put back after a failed one (the partial
// copy removed). A good copy writes its desktop entry and icons (a failure
// there is logged only). Throws
// CommandError with "Couldn’t find where quillmar is running from.",
// "Couldn’t read the app’s name.", "Couldn’t open {folder}: {error}",
// "Couldn’t replace the quillmar in {folder}: {error}" or "Couldn’t copy
// quillmar into {folder}."; the running copy is never changed.
std::filesystem::path move_into_install_folder(const std::optional<std::filesystem::path>& bundle,
                                               const std::string& running_version, const InstallFolders& folders);

// Starts `program` detached, after a second, through "/bin/sh" with its path
// as "$0" and `arguments` after it (never spliced into the script), and the
// browser shell's token in its environment. Throws CommandError with
// "Couldn’t start the moved copy: {error}".
void start_moved_copy(const std::filesystem::path& program, const std::vector<std::string>& arguments);

}  // namespace quillmar::install_place
