#pragma once
#include "backups/copies.h"
#include "framework/app.h"

namespace quillmar::backups {

// Clears what a restore stopped part way left, then copies the catalogue at
// launch, before any window reads it: the file and its journal byte for byte
// while other processes' writers are held off (a catalogue that fails the
// full check is copied apart and counts as a failed launch copy). `read` is
// called once the catalogue has been copied, while the copy is still being
// checked, pruned against and mirrored; a launch that copies nothing never
// calls it. Logs its outcome and keeps a failure for data_info; never throws.
void backup_on_launch(const framework::App& app, const CatalogueRead& read = {});

}  // namespace quillmar::backups
