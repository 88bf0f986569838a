// Stands in for the system's window buttons while a window is not focused.
// Only macOS draws them over the page; on Linux the window manager's own
// title bar carries the buttons, so there is nothing to stand in for.
export function TrafficLightGhost(): null {
  return null;
}
