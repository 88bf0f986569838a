// Edges on whole device pixels stay sharp at fractional display scales.

function devicePixelRatio(): number {
  const ratio = globalThis.devicePixelRatio;
  return typeof ratio === 'number' && Number.isFinite(ratio) && ratio > 0 ? ratio : 1;
}

/** The value rounded to the nearest device pixel. */
export function snapToPixel(value: number): number {
  const ratio = devicePixelRatio();
  return Math.round(value * ratio) / ratio;
}

export interface SnappedRect {
  x: number;
  y: number;
  w: number;
  h: number;
}

/**
 * Snaps the four edges rather than the sizes, so boxes that touch before
 * snapping still share their edges after it.
 */
export function snapRect(x: number, y: number, w: number, h: number): SnappedRect {
  const left = snapToPixel(x);
  const top = snapToPixel(y);
  return { x: left, y: top, w: snapToPixel(x + w) - left, h: snapToPixel(y + h) - top };
}
