// The arithmetic of keeping edges on whole device pixels.

/**
 * The minimum CSS width that makes a control end on a device pixel, or null
 * when it already does: w is its width on screen, c its CSS width, so w / c
 * is the zoom; the target is w rounded up to the next device pixel.
 */
export function roundedMinWidth(w: number, c: number, ratio: number): number | null {
  if (w <= 0 || c <= 0) return null;
  const target = Math.ceil(w * ratio - 0.02) / ratio;
  if (target - w <= 0.001) return null;
  const zoom = w / c;
  return c + (target - w) / zoom;
}

/** Whether boxes need nudging at all: not at whole ratios of 2 or more. */
export function snappingApplies(ratio: number): boolean {
  return !(Number.isInteger(ratio) && ratio >= 2);
}

/**
 * The CSS pixels an edge at this position (pixels on screen) is moved by to
 * sit on a device pixel, or 0 when it misses by less than 0.02 of one.
 */
export function edgeNudge(position: number, ratio: number, zoom: number): number {
  const device = position * ratio;
  const miss = device - Math.round(device);
  if (Math.abs(miss) < 0.02) return 0;
  return -miss / ratio / zoom;
}
