// One notification that the disks may look different now: after every files
// check and whenever the host reports a volume change.
import { uiLog } from '../shell/uiLog';

const subscribers = new Set<() => void>();

/** Calls the callback at every notification; returns the function that unsubscribes. */
export function onDisksChanged(callback: () => void): () => void {
  subscribers.add(callback);
  return () => subscribers.delete(callback);
}

/** Calls every subscriber in turn; one that throws is logged and the next is still called. */
export function notifyDisksChanged(): void {
  for (const subscriber of [...subscribers]) {
    try {
      subscriber();
    } catch (error) {
      uiLog('warn', `disks changed: ${error instanceof Error ? error.message : String(error)}`);
    }
  }
}

/** A change handler that tells the subscribers too, for a window's own file edits: the open card and the player follow them. */
export function withDisksChanged(onChanged: () => void): () => void {
  return () => {
    onChanged();
    notifyDisksChanged();
  };
}

/** An undo or redo step that calls the change handler once it has run. */
export function followedBy(step: () => Promise<void>, changed: () => void): () => Promise<void> {
  return async () => {
    await step();
    changed();
  };
}
