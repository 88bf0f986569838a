/*
 * Forwards GIO's mount signals to the app as one "volumes-changed" event without details. The
 * handlers hold a bare pointer to the app, so it must outlive them.
 */
#include "volume_observer.h"

#include <gio/gio.h>

namespace quillmar {
namespace {

void on_volume_change(GVolumeMonitor*, GMount*, gpointer app) {
  static_cast<framework::App*>(app)->emit("volumes-changed", nullptr);
}

}  // namespace

void observe_volumes(framework::App& app) {
  GVolumeMonitor* monitor = g_volume_monitor_get();  // kept for the process's life
  for (const char* signal : {"mount-added", "mount-removed", "mount-changed"}) {
    g_signal_connect(monitor, signal, G_CALLBACK(on_volume_change), &app);
  }
}

}  // namespace quillmar
