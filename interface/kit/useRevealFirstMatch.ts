// When the search or the track changes, the card brings its first match into
// view and plays a short reveal on its panel.
import { useEffect, type RefObject } from 'react';
import { normalizeQuery } from '../store/catalog/queryMatch';
import { planReveal } from './revealPlan';
import { MATCH_ON_ACCENT_SET, MATCH_SET } from './useSearchHighlights';

const SETTLE_MS = 260;
const REVEAL_MS = 1700;

function matchTops(card: HTMLElement): number[] {
  const tops = [...card.querySelectorAll('mark')].map((mark) => mark.getBoundingClientRect().top);
  const highlights = typeof CSS !== 'undefined' && 'highlights' in CSS ? CSS.highlights : null;
  for (const name of [MATCH_SET, MATCH_ON_ACCENT_SET]) {
    for (const range of highlights?.get(name) ?? []) {
      if (range instanceof Range && card.contains(range.startContainer)) tops.push(range.getBoundingClientRect().top);
    }
  }
  return tops.filter((top) => top !== 0);
}

function scrollerOf(card: HTMLElement): HTMLElement | null {
  for (let at = card.parentElement; at; at = at.parentElement) {
    const overflow = getComputedStyle(at).overflowY;
    if ((overflow === 'auto' || overflow === 'scroll') && at.scrollHeight > at.clientHeight) return at;
  }
  const own = getComputedStyle(card).overflowY;
  return (own === 'auto' || own === 'scroll') && card.scrollHeight > card.clientHeight ? card : null;
}

function reducedMotion(): boolean {
  return globalThis.matchMedia?.('(prefers-reduced-motion: reduce)').matches === true;
}

export function useRevealFirstMatch(card: RefObject<HTMLElement | null>, searchText: string, trackId: string | null): void {
  useEffect(() => {
    if (normalizeQuery(searchText) === '') return;
    let revealTimer: ReturnType<typeof setTimeout> | null = null;
    const settle = setTimeout(() => {
      const element = card.current;
      if (!element) return;
      const tops = matchTops(element);
      if (tops.length === 0) return;
      const scroller = scrollerOf(element);
      const first = Math.min(...tops) - (scroller?.getBoundingClientRect().top ?? 0);
      const plan = planReveal(first, scroller);
      if (scroller && plan.scrollTo !== null) scroller.scrollTo({ top: plan.scrollTo, behavior: reducedMotion() ? 'auto' : 'smooth' });
      const panel = element.closest<HTMLElement>('.panel') ?? element;
      panel.style.setProperty('--reveal-delay', `${plan.delayMs}ms`);
      panel.classList.remove('is-revealing');
      void panel.offsetWidth;
      panel.classList.add('is-revealing');
      revealTimer = setTimeout(() => panel.classList.remove('is-revealing'), REVEAL_MS + plan.delayMs);
    }, SETTLE_MS);
    return () => {
      clearTimeout(settle);
      if (revealTimer !== null) clearTimeout(revealTimer);
    };
  }, [card, searchText, trackId]);
}
