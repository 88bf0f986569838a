#pragma once
#include <filesystem>

#include "framework/app.h"

namespace quillmar::backups {

// Saves a consistent snapshot of the live catalogue (its journal included) at
// `dest`, replacing a file there only once the snapshot is whole. Throws
// CommandError: "There is no catalog yet.", "Couldn’t save it: {}", or, for
// the catalogue's own files, "Couldn’t save it: that is the catalog itself.".
void export_database(const framework::App& app, const std::filesystem::path& dest);

}  // namespace quillmar::backups
