// The numbers of the windowed track list: the row pitch snapped to whole
// device pixels, and which rows are rendered for a scroll position.

/** The pitch and gap of the default look, for the window drawn before the rows are measured. */
export const FIRST_PITCH = 54;
export const FIRST_GAP = 4;
/** Rows rendered beyond the viewport above and below. */
export const OVERSCAN = 8;
/** Height of the "Found in other fields" heading row. */
export const HEADING_HEIGHT = 34;

const EPSILON = 0.000001;

export interface RowWindow {
  start: number;
  end: number;
  top: number;
  bottom: number;
  gap: number;
}

/** The zoom a measured height carries: the app zoom when the drawn height is nearer to it than to 1. */
export function zoomOfElement(drawnHeight: number, layoutHeight: number, appZoom: number): number {
  if (layoutHeight <= 0) return 1;
  const ratio = drawnHeight / layoutHeight;
  return Math.abs(ratio - appZoom) < Math.abs(ratio - 1) ? appZoom : 1;
}

export interface Pitch {
  pitch: number;
  gap: number;
  /** What the gap grows by so that the pitch is whole device pixels. */
  snap: number;
}

/** Row height h and gap E in CSS pixels; the pitch rounded up to whole device pixels at zoom × dpr. */
export function snappedPitch(height: number, gap: number, zoom: number, dpr: number): Pitch {
  const scale = zoom * dpr;
  const raw = height + gap;
  const pitch = Math.ceil(raw * scale - EPSILON) / scale;
  const snap = pitch - raw;
  return { pitch: raw + snap, gap: gap + snap, snap };
}

/** From a top edge in CSS pixels to the next device pixel, in the element's own units. */
export function listTopSnap(top: number, zoom: number, dpr: number): number {
  const devicePixels = top * dpr;
  const distance = (Math.ceil(devicePixels - EPSILON) - devicePixels) / dpr;
  return distance < EPSILON ? 0 : distance / zoom;
}

export function rowWindow(count: number, pitch: number, gap: number, viewport: number, scrollTop: number): RowWindow {
  const top = Math.min(Math.max(scrollTop, 0), count * pitch);
  // The overscan on each side apart: at the top there is none above to add below.
  const first = Math.floor(top / pitch);
  const start = Math.max(0, first - OVERSCAN);
  const end = Math.min(count, first + Math.ceil(viewport / pitch) + OVERSCAN);
  return {
    start,
    end,
    top: start > 0 ? start * pitch - gap : 0,
    bottom: end < count ? (count - end) * pitch - gap : 0,
    gap,
  };
}

export function sameWindow(a: RowWindow, b: RowWindow): boolean {
  return a.start === b.start && a.end === b.end && a.top === b.top && a.bottom === b.bottom && a.gap === b.gap;
}

/** The spacers above and below the rendered rows, with room for a heading that is not rendered. */
export function spacerHeights(window: RowWindow, headingAt: number | null): { top: number; bottom: number } {
  const heading = HEADING_HEIGHT + window.gap;
  return {
    top: window.top + (headingAt !== null && headingAt < window.start ? heading : 0),
    bottom: window.bottom + (headingAt !== null && headingAt >= window.end ? heading : 0),
  };
}

/** The scroll top that centres a row. */
export function revealScrollTop(index: number, pitch: number, viewport: number): number {
  return Math.max(0, index * pitch - viewport / 2 + pitch / 2);
}
