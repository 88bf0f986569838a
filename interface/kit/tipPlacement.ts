// Where the hover tip goes for an element's rectangle: centred on it (or on
// its right edge for align end), 8 pixels from the window's sides, above it
// unless below was asked and fits, or too little room is left above.
const EDGE = 8;
const GAP = 8;
const LEAST_ROOM_ABOVE = 38;

export interface TipRect {
  left: number;
  top: number;
  right: number;
  bottom: number;
}

export interface TipOptions {
  align?: 'end' | null;
  side?: 'below' | null;
}

export interface TipPlace {
  /** The tip's horizontal centre. */
  x: number;
  /** The tip's top. */
  y: number;
  below: boolean;
}

export function placeTip(rect: TipRect, tip: { width: number; height: number }, window: { width: number; height: number }, options: TipOptions = {}): TipPlace {
  const half = tip.width / 2;
  const centre = options.align === 'end' ? rect.right - half : (rect.left + rect.right) / 2;
  const x = window.width < tip.width ? centre : Math.min(Math.max(centre, EDGE + half), window.width - EDGE - half);
  const topAbove = rect.top - GAP - tip.height;
  const fitsBelow = rect.bottom + GAP + tip.height <= window.height - EDGE;
  const below = options.side === 'below' ? fitsBelow : topAbove < LEAST_ROOM_ABOVE;
  return { x, y: below ? rect.bottom + GAP : topAbove, below };
}
