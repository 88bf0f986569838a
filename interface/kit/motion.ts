// Whether the page moves less. Every window's boot puts the user's choice, or
// the system's when it asks, on the root element; this reads it there.
export function isMotionReduced(): boolean {
  return typeof document !== 'undefined' && document.documentElement.dataset.motion === 'reduced';
}
