// Volume changes from GIO's volume monitor.
#include <gio/gio.h>

#include "track_files/platform.h"

namespace quillmar::track_files::platform {

void watch_volumes(std::function<void()> changed) {
  GVolumeMonitor* monitor = g_volume_monitor_get();  // kept for the process's life
  auto* callback = new std::function<void()>(std::move(changed));  // as is the callback
  for (const char* signal : {"mount-added", "mount-removed", "mount-changed"}) {
    g_signal_connect(monitor, signal, G_CALLBACK(+[](GVolumeMonitor*, GMount*, gpointer data) {
                       (*static_cast<std::function<void()>*>(data))();
                     }),
                     callback);
  }
}

}  // namespace quillmar::track_files::platform
