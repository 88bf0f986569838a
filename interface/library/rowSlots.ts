// Which drawn row each track of the window takes. A track drawn already keeps
// its row; a track coming in takes the row that stood in its place when that
// row's track has left, so a keystroke that replaces the rows in view rewrites
// their dots in place rather than mounting new rows. Elsewhere (scrolling) an
// incoming track gets a row of its own: a row handed to another place would
// be moved, and a moved row is styled afresh as a new one is.

export interface RowSlots {
  /** The window's track ids in document order, with each one's row key. */
  ids: readonly string[];
  keys: readonly string[];
  /** The next fresh key. */
  next: number;
}

export const noSlots: RowSlots = { ids: [], keys: [], next: 0 };

/**
 * The row keys of `ids` (the window's tracks in order) after `previous`.
 * `kept` is a track whose row must not be handed on, the one holding focus:
 * focus would stay on the row and carry to another track.
 */
export function assignSlots(previous: RowSlots, ids: readonly string[], kept: string | null): RowSlots {
  const before = new Map(previous.ids.map((id, at) => [id, at]));
  const shown = new Set(ids);
  let next = previous.next;
  const keys = ids.map((id, at) => {
    const was = before.get(id);
    if (was !== undefined) return previous.keys[was];
    const there = previous.ids[at];
    if (there !== undefined && there !== kept && !shown.has(there)) return previous.keys[at];
    return `r${next++}`;
  });
  return { ids, keys, next };
}
