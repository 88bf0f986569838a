// Which drawn row each track of the window takes. A track drawn already keeps
// its row; a track coming in takes the row of one that went, so a keystroke
// that replaces the rows in view rewrites forty dots in place rather than
// mounting a row of them. A row is handed on only where the rows that stay
// keep their order in the document: React would move every one of them
// otherwise, and a moved row is styled afresh as a new one is.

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
  // The rows whose tracks left, in document order.
  const free = previous.ids.flatMap((id, at) => (shown.has(id) || id === kept ? [] : [at]));
  // For each incoming track, where the next staying row stood: a row handed on must have stood above it.
  const limit: number[] = new Array(ids.length);
  let staying = Infinity;
  for (let at = ids.length - 1; at >= 0; at -= 1) {
    const was = before.get(ids[at]);
    if (was === undefined) limit[at] = staying;
    else staying = was;
  }
  let next = previous.next;
  let taken = 0;
  const keys = ids.map((id, at) => {
    const was = before.get(id);
    if (was !== undefined) return previous.keys[was];
    if (taken < free.length && free[taken] < limit[at]) return previous.keys[free[taken++]];
    return `r${next++}`;
  });
  return { ids, keys, next };
}
