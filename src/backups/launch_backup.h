#pragma once
#include "framework/app.h"

namespace quillmar::backups {

// Clears what a restore stopped part way left, then copies the catalogue at
// launch, before any window reads it (a catalogue that fails the full check
// is copied apart and counts as a failed launch copy). Logs its outcome and
// keeps a failure for data_info; never throws.
void backup_on_launch(const framework::App& app);

}  // namespace quillmar::backups
