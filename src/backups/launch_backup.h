#pragma once
#include "framework/app.h"

namespace quillmar::backups {

// Copies the catalogue at launch, before any window reads it. Logs its outcome
// and keeps a failure for data_info; never throws.
void backup_on_launch(const framework::App& app);

}  // namespace quillmar::backups
