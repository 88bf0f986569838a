// The drag ids of the main window's one drag-and-drop context: Library rows,
// board cards and sidebar list rows (which are also where tracks drop).
import { useSyncExternalStore } from 'react';

export const trackDragId = (trackId: string) => `track:${trackId}`;
export const listDragId = (listId: string) => `list:${listId}`;
export const cardDragId = (trackId: string) => `card:${trackId}`;

/** The Full Catalog row's list id as a drop target: tracks dropped there stay put. */
export const ALL_TRACKS_DROP = 'all';

/** The track id of a row's drag id, else null. */
export function trackOfDragId(id: string | number | null | undefined): string | null {
  const text = id === null || id === undefined ? '' : String(id);
  return text.startsWith('track:') ? text.slice(6) : null;
}

/** The track id of a board card's drag id, else null. */
export function cardOfDragId(id: string | number | null | undefined): string | null {
  const text = id === null || id === undefined ? '' : String(id);
  return text.startsWith('card:') ? text.slice(5) : null;
}

/** Whether a drag carries tracks: a Library row or a board card. */
export function carriesTracks(id: string | number | null | undefined): boolean {
  return trackOfDragId(id) !== null || cardOfDragId(id) !== null;
}

/** The list id of a list row's drag id, else null. */
export function listOfDragId(id: string | number | null | undefined): string | null {
  const text = id === null || id === undefined ? '' : String(id);
  return text.startsWith('list:') ? text.slice(5) : null;
}

// The tracks a drag carries, for the rows that mark themselves while it runs.
let carried: ReadonlySet<string> = new Set();
const listeners = new Set<() => void>();

export function setCarriedTracks(ids: readonly string[]): void {
  carried = new Set(ids);
  for (const listener of listeners) listener();
}

// One subscriber for every row: a new one each render would make React subscribe again each time.
function subscribe(listener: () => void): () => void {
  listeners.add(listener);
  return () => listeners.delete(listener);
}

/** Whether the running drag carries the track. */
export function useCarriedTrack(trackId: string): boolean {
  return useSyncExternalStore(subscribe, () => carried.has(trackId));
}
