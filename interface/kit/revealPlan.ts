// Whether the card scrolls to its first search match, and where to.
const TOP_MARGIN = 8;
const BOTTOM_MARGIN = 40;
export const REVEAL_DELAY_STILL_MS = 40;
export const REVEAL_DELAY_SCROLLED_MS = 340;

export interface RevealPlan {
  /** The scroll top to go to, or null to stay. */
  scrollTo: number | null;
  delayMs: number;
}

/**
 * firstTop is the first match's top relative to the scroller's visible top;
 * a match already in view (8 pixels below the top to 40 above the bottom)
 * stays, otherwise it comes a third of the way down.
 */
export function planReveal(firstTop: number, scroller: { scrollTop: number; clientHeight: number } | null): RevealPlan {
  if (!scroller || (firstTop >= TOP_MARGIN && firstTop <= scroller.clientHeight - BOTTOM_MARGIN)) {
    return { scrollTo: null, delayMs: REVEAL_DELAY_STILL_MS };
  }
  return { scrollTo: Math.max(0, scroller.scrollTop + firstTop - scroller.clientHeight / 3), delayMs: REVEAL_DELAY_SCROLLED_MS };
}
