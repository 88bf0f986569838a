// Where the player dock mounts; always present at the window's foot.
export function PlayerDockSlot() {
  return null;
}
