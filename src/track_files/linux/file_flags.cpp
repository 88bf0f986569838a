#include "track_files/platform.h"

namespace quillmar::track_files::platform {

// Linux keeps no file whose data lives only in a cloud store; synced folders
// hold whole files.
bool is_dataless(const struct stat& /*meta*/) { return false; }

}  // namespace quillmar::track_files::platform
