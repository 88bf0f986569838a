// Picking rows: plain and Shift toggles, the header checkbox, and the tracks
// a command acts on.

export interface Picked {
  selected: ReadonlySet<string>;
  /** The row of the last plain toggle. */
  anchor: string | null;
}

/**
 * A toggle of one row. With Shift and an anchor that is another visible row,
 * every row between them is added; otherwise the row flips and becomes the anchor.
 */
export function toggleRowSelection(picked: Picked, id: string, shift: boolean, visibleIds: readonly string[]): Picked {
  const selected = new Set(picked.selected);
  const from = picked.anchor === null || picked.anchor === id ? -1 : visibleIds.indexOf(picked.anchor);
  const to = visibleIds.indexOf(id);
  if (shift && from >= 0 && to >= 0) {
    for (let at = Math.min(from, to); at <= Math.max(from, to); at += 1) selected.add(visibleIds[at]);
    return { selected, anchor: picked.anchor };
  }
  if (selected.has(id)) selected.delete(id);
  else selected.add(id);
  return { selected, anchor: id };
}

export type HeaderCheck = 'all' | 'some' | 'none';

export function headerCheckState(selected: ReadonlySet<string>, visibleIds: readonly string[]): HeaderCheck {
  const count = visibleIds.filter((id) => selected.has(id)).length;
  if (count === 0) return 'none';
  return count === visibleIds.length ? 'all' : 'some';
}

/** Clears the visible rows when all are selected, else adds them all; others stay. */
export function toggleSelectAllVisible(selected: ReadonlySet<string>, visibleIds: readonly string[]): Set<string> {
  const next = new Set(selected);
  if (headerCheckState(selected, visibleIds) === 'all') for (const id of visibleIds) next.delete(id);
  else for (const id of visibleIds) next.add(id);
  return next;
}

/** The selection, else the row with keyboard focus, else the open track. */
export function targetTrackIds(selected: ReadonlySet<string>, focusedId: string | null, openId: string | null): string[] {
  if (selected.size > 0) return [...selected];
  if (focusedId !== null) return [focusedId];
  return openId !== null ? [openId] : [];
}

/** Selected ids that still exist. */
export function keepExisting(selected: ReadonlySet<string>, existing: ReadonlySet<string>): ReadonlySet<string> {
  for (const id of selected) if (!existing.has(id)) return new Set([...selected].filter((kept) => existing.has(kept)));
  return selected;
}

/** The ids with those shown first, in row order, then the others as given. */
export function shownFirst(ids: readonly string[], visibleIds: readonly string[]): string[] {
  const wanted = new Set(ids);
  const visible = visibleIds.filter((id) => wanted.has(id));
  const seen = new Set(visible);
  return [...visible, ...ids.filter((id) => !seen.has(id))];
}
