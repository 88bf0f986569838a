// Where the import guide's highlight and card go.
import { anchorRect, type Box, type Size } from './tourGeometry';

const GAP = 12;
const MARGIN = 12;

/** The part of a box inside the clip, or null when nothing of it is. */
export function clipBox(box: Box, clip: Box): Box | null {
  const cut = {
    left: Math.max(box.left, clip.left),
    top: Math.max(box.top, clip.top),
    right: Math.min(box.right, clip.right),
    bottom: Math.min(box.bottom, clip.bottom),
  };
  return cut.right > cut.left && cut.bottom > cut.top ? cut : null;
}

/** The union of the boxes (each cut to the clip when there is one), grown by 6 and kept 2 pixels inside the window. */
export function guideRect(boxes: readonly Box[], clip: Box | null, window: Size): Box | null {
  const cut = clip ? boxes.flatMap((box) => clipBox(box, clip) ?? []) : boxes;
  return anchorRect(cut, null, window);
}

/**
 * The card's top-left corner: 12 pixels below, above, to the right or to
 * the left of the highlight, the first that fits, and at least 12 pixels
 * from the window's edges. Without a highlight, or when no side fits, the
 * card is centred (or kept below it, pushed inside the window).
 */
export function placeGuideCard(rect: Box | null, card: Size, window: Size): { left: number; top: number } {
  const clamp = (value: number, size: number, room: number) => Math.max(MARGIN, Math.min(value, room - MARGIN - size));
  if (!rect) return { left: clamp((window.width - card.width) / 2, card.width, window.width), top: clamp((window.height - card.height) / 2, card.height, window.height) };
  const sides: Array<{ fits: boolean; left: number; top: number }> = [
    { fits: rect.bottom + GAP + card.height <= window.height - MARGIN, left: rect.left, top: rect.bottom + GAP },
    { fits: rect.top - GAP - card.height >= MARGIN, left: rect.left, top: rect.top - GAP - card.height },
    { fits: rect.right + GAP + card.width <= window.width - MARGIN, left: rect.right + GAP, top: rect.top },
    { fits: rect.left - GAP - card.width >= MARGIN, left: rect.left - GAP - card.width, top: rect.top },
  ];
  const side = sides.find((one) => one.fits) ?? sides[0];
  return { left: clamp(side.left, card.width, window.width), top: clamp(side.top, card.height, window.height) };
}
