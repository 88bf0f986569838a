#pragma once
#include "framework/context.h"
#include "framework/updater/updater.h"

namespace quillmar::updates {

// The updater's endpoint, key and running version from the compiled context.
// A stand-in service for the suites replaces the endpoint and key through
// QUILLMAR_TEST_UPDATE_SERVICE ("http://127.0.0.1:PORT", taken only so) and
// QUILLMAR_TEST_UPDATE_KEY, honoured only together.
framework::updater::UpdaterSettings updater_settings(const framework::Context* context);

}  // namespace quillmar::updates
