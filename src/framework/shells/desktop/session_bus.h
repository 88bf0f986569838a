#pragma once
// The session bus, when the desktop has none: GLib and the accessibility
// bridge would otherwise each try to start one (dbus-launch) while the first
// window is being made, which costs the start a tenth of a second for nothing.

namespace quillmar::framework::desktop {

// With no bus address in the environment and no bus socket in the user's
// runtime folder, marks the session bus as disabled for this process; changes
// nothing where a bus exists. Call before GTK starts, while only one thread runs.
void skip_session_bus_autolaunch();

}  // namespace quillmar::framework::desktop
