#pragma once
#include <string>

#include "framework/app.h"

namespace quillmar::backups {

// The copy the update install takes first: a copy with the reason
// "before-update", verified against the live catalogue and forced to disk
// (its journal too, when one lies beside it). Answers the copy's path. Throws
// CommandError with take_copy's or verify_copy's message, or "The copy
// couldn’t be written to disk: {}".
std::string copy_for_update(const framework::App& app);

}  // namespace quillmar::backups
