// The height of the introduction's picture: the free height of the dialog,
// but no taller than the picture's own shape at the dialog's width allows,
// and never under 200 pixels.
const SIDE_PADDING = 56;
const PICTURE_RATIO = 1200 / 1920;
const LOWEST = 200;

export function introPictureHeight(dialogWidth: number, freeHeight: number): number {
  return Math.max(LOWEST, Math.min(freeHeight, (dialogWidth - SIDE_PADDING) * PICTURE_RATIO));
}
