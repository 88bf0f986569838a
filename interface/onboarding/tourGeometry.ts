// Where the tour's highlight frame and card go.
export interface Box {
  left: number;
  top: number;
  right: number;
  bottom: number;
}

export interface Size {
  width: number;
  height: number;
}

const GROW = 6;
const INSET = 2;
const GAP = 12;
const MARGIN = 12;

/**
 * The union of the anchors' boxes that have a size, lie partly in the window
 * and (with a clip) vertically within it; cut at the clip's bottom, grown by
 * 6 and kept 2 pixels inside the window. Null when no box qualifies.
 */
export function anchorRect(boxes: readonly Box[], clip: Box | null, window: Size): Box | null {
  const usable = boxes.filter(
    (box) =>
      box.right > box.left &&
      box.bottom > box.top &&
      box.right > 0 &&
      box.bottom > 0 &&
      box.left < window.width &&
      box.top < window.height &&
      (!clip || (box.bottom > clip.top && box.top < clip.bottom)),
  );
  if (usable.length === 0) return null;
  const union = {
    left: Math.min(...usable.map((box) => box.left)),
    top: Math.min(...usable.map((box) => box.top)),
    right: Math.max(...usable.map((box) => box.right)),
    bottom: Math.max(...usable.map((box) => box.bottom)),
  };
  if (clip) union.bottom = Math.min(union.bottom, clip.bottom);
  return {
    left: Math.max(INSET, union.left - GROW),
    top: Math.max(INSET, union.top - GROW),
    right: Math.min(window.width - INSET, union.right + GROW),
    bottom: Math.min(window.height - INSET, union.bottom + GROW),
  };
}

export type CardSide = 'right' | 'left' | 'below' | 'inside';

const FALLBACKS: Record<CardSide, CardSide[]> = {
  right: ['right', 'left', 'inside'],
  left: ['left', 'right', 'inside'],
  below: ['below', 'inside'],
  inside: ['inside'],
};

function fits(side: CardSide, rect: Box, card: Size, window: Size): boolean {
  switch (side) {
    case 'right':
      return rect.right + GAP + card.width <= window.width - MARGIN;
    case 'left':
      return MARGIN + card.width <= rect.left - GAP;
    case 'below':
      return rect.bottom + GAP + card.height <= window.height - MARGIN;
    case 'inside':
      return true;
  }
}

const overlaps = (a: Box, b: Box) => a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;

/**
 * The card's top-left corner for a preferred side, with its fallbacks, kept 12
 * pixels inside the window. With boxes to keep clear, the first side that fits
 * and covers none of them wins (the other sides tried after the fallbacks);
 * when every side covers one, the preferred placement stands.
 */
export function placeTourCard(
  rect: Box,
  card: Size,
  window: Size,
  preferred: CardSide,
  snap: (value: number) => number = (value) => value,
  keepClear: readonly Box[] = [],
): { left: number; top: number; side: CardSide } {
  const at = (side: CardSide) => cardAt(side, rect, card, window, snap);
  const side = FALLBACKS[preferred].find((one) => fits(one, rect, card, window)) ?? 'inside';
  const placed = at(side);
  if (keepClear.length === 0) return placed;
  const clear = (place: { left: number; top: number }) =>
    !keepClear.some((box) => overlaps(box, { left: place.left, top: place.top, right: place.left + card.width, bottom: place.top + card.height }));
  if (clear(placed)) return placed;
  const others: CardSide[] = ['right', 'left', 'below'];
  const order = [...FALLBACKS[preferred].filter((one) => one !== 'inside'), ...others.filter((one) => !FALLBACKS[preferred].includes(one)), 'inside' as const];
  for (const one of order) {
    if (!fits(one, rect, card, window)) continue;
    const place = at(one);
    if (clear(place)) return place;
  }
  return placed;
}

function cardAt(side: CardSide, rect: Box, card: Size, window: Size, snap: (value: number) => number): { left: number; top: number; side: CardSide } {
  let left: number;
  let top: number;
  if (side === 'right') [left, top] = [rect.right + GAP, rect.top];
  else if (side === 'left') [left, top] = [rect.left - GAP - card.width, rect.top + 8];
  else if (side === 'below') [left, top] = [rect.left, rect.bottom + GAP];
  else [left, top] = [rect.right - card.width - 16, rect.bottom - card.height - 16];
  const clamp = (value: number, size: number, room: number) => Math.max(MARGIN, Math.min(value, room - MARGIN - size));
  return { left: snap(clamp(left, card.width, window.width)), top: snap(clamp(top, card.height, window.height)), side };
}
