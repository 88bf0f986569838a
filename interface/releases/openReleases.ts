// Which releases are open, remembered while the application runs, and a
// pending request (from the track card) to show one in the Releases view.
import { useSyncExternalStore } from 'react';

const listeners = new Set<() => void>();
let open: ReadonlySet<string> = new Set();
let showRequest: string | null = null;

function notify() {
  for (const listener of [...listeners]) listener();
}

function subscribe(listener: () => void) {
  listeners.add(listener);
  return () => listeners.delete(listener);
}

export function setReleaseOpen(id: string, on: boolean): void {
  if (open.has(id) === on) return;
  const next = new Set(open);
  if (on) next.add(id);
  else next.delete(id);
  open = next;
  notify();
}

export function useOpenReleases(): ReadonlySet<string> {
  return useSyncExternalStore(subscribe, () => open);
}

/** Asks the Releases view to show the release; the view consumes it. */
export function requestShowRelease(id: string): void {
  showRequest = id;
  notify();
}

export function useShowReleaseRequest(): string | null {
  return useSyncExternalStore(subscribe, () => showRequest);
}

export function consumeShowReleaseRequest(): void {
  showRequest = null;
  notify();
}
