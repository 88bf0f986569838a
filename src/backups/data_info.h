#pragma once
#include "framework/app.h"
#include "framework/json.h"

namespace quillmar::backups {

// Where the data lives and how its copies stand: db_path, db_size (0 when
// there is no catalogue), backups_dir, folder, folder_ok, last_backup (the
// newest intact copy, local before mirror at equal times, or null), count (of
// intact copies), launch_error and device. May store a new machine id; reads
// only metadata and headers otherwise. Never fails.
framework::Json data_info(const framework::App& app);

}  // namespace quillmar::backups
