// A menu item can be chosen by the very key press the window has just run
// (its accelerator hears the key too): undo, redo and the board moves must
// then not run twice.
const GUARD_MS = 150;
const heardAt = new Map<string, number>();

/** Notes that the window ran this command from a key. */
export function noteKeyRun(id: string, now: number = performance.now()): void {
  heardAt.set(id, now);
}

/** Whether the window ran this command from a key less than 150 ms ago. */
export function keyJustRan(id: string, now: number = performance.now()): boolean {
  const at = heardAt.get(id);
  return at !== undefined && now - at < GUARD_MS;
}
