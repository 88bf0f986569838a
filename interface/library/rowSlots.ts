// Which drawn row each track of the window takes. When a keystroke replaces
// the rows, every place keeps the row that stood there, whichever track it
// showed: the row's dots and texts are rewritten in place, and no row is
// moved or mounted anew. While the window scrolls over the same rows, a track
// drawn already keeps its row and an incoming track gets a row of its own: a
// row handed to another place would be moved, and a moved row is styled
// afresh as a new one is.

export interface RowSlots {
  /** The window's track ids in document order, with each one's row key. */
  ids: readonly string[];
  keys: readonly string[];
  /** The next fresh key. */
  next: number;
}

export const noSlots: RowSlots = { ids: [], keys: [], next: 0 };

/**
 * The row keys of `ids` (the window's tracks in order) after `previous`;
 * `replaced` when the window shows other rows than before, not the same ones
 * scrolled. `kept` is a track whose row must not be handed on, the one
 * holding focus: focus would stay on the row and carry to another track.
 */
export function assignSlots(previous: RowSlots, ids: readonly string[], kept: string | null, replaced: boolean): RowSlots {
  const before = new Map(previous.ids.map((id, at) => [id, at]));
  const keptAt = kept === null ? undefined : before.get(kept);
  const keptKey = keptAt === undefined ? undefined : previous.keys[keptAt];
  const shown = new Set(ids);
  let next = previous.next;
  const keys = ids.map((id, at) => {
    const was = before.get(id);
    if (was !== undefined && (!replaced || id === kept)) return previous.keys[was];
    const there = previous.ids[at];
    const handedOn = replaced ? previous.keys[at] !== keptKey : there !== kept && !shown.has(there);
    if (there !== undefined && handedOn) return previous.keys[at];
    return `r${next++}`;
  });
  return { ids, keys, next };
}
