// Finding, revealing and focusing a row of the windowed list by its track.
import { revealScrollTop } from './virtualRows';

/** The rendered row of the track, or null while it lies outside the window. */
export function rowElement(list: HTMLElement | null, trackId: string): HTMLElement | null {
  return list?.querySelector<HTMLElement>(`.track-row[data-track-id="${CSS.escape(trackId)}"]`) ?? null;
}

/** Scrolls the row at `index` to the middle unless it is rendered and wholly inside the list. */
export function revealRow(list: HTMLElement, trackId: string, index: number, pitch: number): void {
  const row = rowElement(list, trackId);
  if (row) {
    const box = row.getBoundingClientRect();
    const frame = list.getBoundingClientRect();
    if (box.top >= frame.top && box.bottom <= frame.bottom) return;
  }
  list.scrollTop = revealScrollTop(index, pitch, list.clientHeight);
}

/** Reveals the row at `index` of `ids` and focuses it once it is drawn. */
export function focusRowAt(list: HTMLElement | null, ids: readonly string[], index: number, pitch: number): void {
  if (!list || index < 0 || index >= ids.length) return;
  const id = ids[index];
  revealRow(list, id, index, pitch);
  requestAnimationFrame(() => rowElement(list, id)?.focus());
}
