/*
 * Forwards the platform's volume watch to the windows; the callback keeps `app` by reference, so
 * `app` must outlive the watch.
 */
#include "track_files/volume_events.h"

#include "track_files/platform.h"

namespace quillmar::track_files {

void observe_volumes(framework::App& app) {
  platform::watch_volumes([&app] { app.emit("volumes-changed", nullptr); });
}

}  // namespace quillmar::track_files
