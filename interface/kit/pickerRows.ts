// The rows of the searchable picker and what Enter runs.

export interface PickerItem {
  id: string;
  label: string;
  meta?: string;
}

export type PickerRow =
  | { kind: 'item'; item: PickerItem }
  | { kind: 'create'; name: string; label: string }
  | { kind: 'footer'; label: string };

export interface PickerRowOptions {
  /** The create row's text for a typed name; without it there is no create row. */
  createLabel?: (name: string) => string;
  /** The create row shows even when an item bears the typed name (a second one of that name may be made). */
  createBesideSame?: boolean;
  footerLabel?: string;
}

/** Items whose label holds the query (any case), a create row for a new name, then the footer. */
export function pickerRows(items: readonly PickerItem[], query: string, options: PickerRowOptions): PickerRow[] {
  const needle = query.trim().toLowerCase();
  const rows: PickerRow[] = items
    .filter((item) => item.label.toLowerCase().includes(needle))
    .map((item) => ({ kind: 'item', item }));
  const same = items.some((item) => item.label.trim().toLowerCase() === needle);
  if (options.createLabel && needle !== '' && (options.createBesideSame || !same)) {
    const name = query.trim();
    rows.push({ kind: 'create', name, label: options.createLabel(name) });
  }
  if (options.footerLabel !== undefined) rows.push({ kind: 'footer', label: options.footerLabel });
  return rows;
}

/**
 * The row Enter runs: the highlighted one after the user moved the
 * highlight; else the item named exactly as typed; else the create row.
 */
export function enterRow(rows: readonly PickerRow[], query: string, moved: boolean, highlight: number): PickerRow | null {
  if (moved) return rows[highlight] ?? null;
  const needle = query.trim().toLowerCase();
  const exact = rows.find((row) => row.kind === 'item' && row.item.label.trim().toLowerCase() === needle);
  return exact ?? rows.find((row) => row.kind === 'create') ?? null;
}

export const PICKER_WIDTH = 280;
export const PICKER_MAX_HEIGHT = 300;
const GAP = 6;
const MARGIN = 8;

/** Below the anchor, or above it when the room below is short and the room above larger; 8 px inside the window. */
export function placePicker(
  anchor: { left: number; top: number; bottom: number },
  height: number,
  view: { width: number; height: number },
): { left: number; top: number } {
  const below = view.height - anchor.bottom - GAP;
  const above = anchor.top - GAP;
  const top = below < height && below < above ? anchor.top - GAP - height : anchor.bottom + GAP;
  return {
    left: Math.max(MARGIN, Math.min(anchor.left, view.width - MARGIN - PICKER_WIDTH)),
    top: Math.max(MARGIN, Math.min(top, view.height - MARGIN - height)),
  };
}
