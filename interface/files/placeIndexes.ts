// The page's cache of place indexes, by root, with its subscribers.
import type { PlaceIndexOut } from '../scan/records';

const indexes = new Map<string, PlaceIndexOut>();
const subscribers = new Set<() => void>();

function tell(): void {
  for (const subscriber of [...subscribers]) subscriber();
}

/** Stores each index under its root; with keep roots, first drops every other root. Subscribers hear of any change. */
export function storePlaceIndexes(made: readonly PlaceIndexOut[], keepRoots?: readonly string[]): void {
  let changed = false;
  if (keepRoots) {
    const keep = new Set(keepRoots);
    for (const root of [...indexes.keys()]) {
      if (keep.has(root)) continue;
      indexes.delete(root);
      changed = true;
    }
  }
  for (const index of made) {
    indexes.set(index.root, index);
    changed = true;
  }
  if (changed) tell();
}

/** The cached indexes by root. */
export function placeIndexes(): ReadonlyMap<string, PlaceIndexOut> {
  return indexes;
}

/** Calls the callback after every change; returns the function that unsubscribes. */
export function onPlaceIndexesChanged(callback: () => void): () => void {
  subscribers.add(callback);
  return () => subscribers.delete(callback);
}

/** Forgets one root and tells the subscribers. */
export function dropPlaceIndex(root: string): void {
  indexes.delete(root);
  tell();
}
