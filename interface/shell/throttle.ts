// Key repeat and a menu accelerator firing with its key press must not run a command twice.
const THROTTLE_MS = 350;
const lastRunAt = new Map<string, number>();

/**
 * Runs the action unless the same key ran less than 350 ms ago; a call that
 * is skipped does not move that time.
 */
export function throttleByKey(key: string, action: () => void): void {
  const now = performance.now();
  const last = lastRunAt.get(key);
  if (last !== undefined && now - last < THROTTLE_MS) return;
  lastRunAt.set(key, now);
  action();
}
