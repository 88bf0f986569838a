#pragma once
#include <filesystem>

#include "framework/app.h"

namespace quillmar::backups {

// Saves a consistent snapshot of the live catalogue (its journal included) at
// `dest`, replacing a file there only once the snapshot is whole. Throws
// CommandError: "There is no catalog yet." or "Couldn’t save it: {}".
void export_database(const framework::App& app, const std::filesystem::path& dest);

}  // namespace quillmar::backups
