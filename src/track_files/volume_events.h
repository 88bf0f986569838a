#pragma once
// The windows hear of drives coming and going.
#include "framework/app.h"

namespace quillmar::track_files {

// Sends "volumes-changed" (payload null) to every window whenever a volume is
// mounted, unmounted or renamed. Lives as long as the process.
void observe_volumes(framework::App& app);

}  // namespace quillmar::track_files
