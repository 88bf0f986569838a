// Where the playing track's row is, seen from the list: the chip in the header
// points up or down to it while it is out of view, and how much of the chip
// fits beside the sort button.

export type ChipDirection = 'up' | 'down';

/** A row this close to an edge of the list counts as out of view. */
export const CHIP_EDGE = 8;

interface Span {
  top: number;
  bottom: number;
}

export interface ChipWhere {
  /** The playing track's index among the rows; -1 when it is not among them. */
  index: number;
  /** The first rendered row's index. */
  start: number;
  /** The drawn row, when it is rendered. */
  row: Span | null;
  list: Span;
}

/** Up or down to the playing row, or no chip while it is in view or not listed. */
export function chipDirection({ index, start, row, list }: ChipWhere): ChipDirection | null {
  if (index < 0) return null;
  if (row === null) return index < start ? 'up' : 'down';
  if (row.bottom <= list.top + CHIP_EDGE) return 'up';
  if (row.top >= list.bottom - CHIP_EDGE) return 'down';
  return null;
}

/** Gap from the sort button, and the rooms below which the chip, its word and its title are left out (all times the zoom). */
const CHIP_GAP = 12;
const ROOM_FOR_CHIP = 26;
const ROOM_FOR_WORD = 170;
const ROOM_FOR_TITLE = 60;

export interface ChipPlacement {
  /** From the header cell's left edge, on whole device pixels. */
  left: number;
  room: number;
  word: boolean;
  title: boolean;
}

/** Where the chip sits right of the sort button, and what of it fits before the cell's right edge; null without room. */
export function chipPlacement(cell: { left: number; right: number }, sortRight: number, zoom: number, dpr: number): ChipPlacement | null {
  const at = Math.round((sortRight + CHIP_GAP * zoom) * dpr) / dpr;
  const room = cell.right - at;
  if (room < ROOM_FOR_CHIP * zoom) return null;
  return { left: at - cell.left, room, word: room >= ROOM_FOR_WORD * zoom, title: room >= ROOM_FOR_TITLE * zoom };
}
