#pragma once
#include <filesystem>

#include "backups/entries.h"
#include "framework/app.h"

namespace quillmar::backups {

// The entry (place "file") of a file offered for restoring, after the header
// check and the full check a restore runs, so that a copy a restore would
// refuse is refused while the window still holds its catalogue. The full
// check reads a staged copy beside the catalogue, removed afterwards; the
// file itself is only read. Throws CommandError with the header check's
// message, "The file can’t be read." when the entry cannot be made, "The file
// can’t be read: {}" when it cannot be staged, or check_stage's message.
BackupEntry inspect_copy(const framework::App& app, const std::filesystem::path& path);

}  // namespace quillmar::backups
