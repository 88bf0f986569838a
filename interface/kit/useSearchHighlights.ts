// Marks every place the search matches in a container's text through the web
// view's custom highlight registry, so no markup changes: "search-match", and
// "search-match-on-accent" for text drawn on the accent colour.
import { useEffect, type RefObject } from 'react';
import { findMatches, isNumberQuery, normalizeQuery } from '../store/catalog/queryMatch';

export const MATCH_SET = 'search-match';
export const MATCH_ON_ACCENT_SET = 'search-match-on-accent';

/** Text here is never marked: fields, buttons, marks already drawn, overlays and opted-out parts. */
const NEVER_MARKED = 'input, textarea, button, mark, .match-overlay, [data-search-skip]';
const ACCENT_TOKENS = ['--accent', '--accent-hover'];
const ACCENT_LEVELS = 5;

function registry(): HighlightRegistry | null {
  return typeof CSS !== 'undefined' && 'highlights' in CSS && typeof Highlight !== 'undefined' ? CSS.highlights : null;
}

export function clearSearchHighlights(): void {
  for (const name of [MATCH_SET, MATCH_ON_ACCENT_SET]) {
    // Emptied before it goes: WebKitGTK keeps painting a highlight that is only taken out of the registry.
    registry()?.get(name)?.clear();
    registry()?.delete(name);
  }
}

/** The accent backgrounds as the page computes them, so a theme change keeps working. */
function accentColours(): Set<string> {
  const probe = document.createElement('span');
  probe.style.display = 'none';
  document.body.append(probe);
  const colours = new Set(
    ACCENT_TOKENS.map((token) => {
      probe.style.backgroundColor = `var(${token})`;
      return getComputedStyle(probe).backgroundColor;
    }),
  );
  probe.remove();
  return colours;
}

const TRANSPARENT = new Set(['transparent', 'rgba(0, 0, 0, 0)']);

/** Whether the nearest painted background within five levels up is the accent. */
function onAccent(element: Element, accents: Set<string>, known: Map<Element, boolean>): boolean {
  const cached = known.get(element);
  if (cached !== undefined) return cached;
  let answer = false;
  let at: Element | null = element;
  for (let level = 0; at && level <= ACCENT_LEVELS; level += 1, at = at.parentElement) {
    const colour = getComputedStyle(at).backgroundColor;
    if (TRANSPARENT.has(colour)) continue;
    answer = accents.has(colour);
    break;
  }
  known.set(element, answer);
  return answer;
}

function markAll(container: HTMLElement, query: string): void {
  const plain = new Highlight();
  const onAccentSet = new Highlight();
  const accents = accentColours();
  const known = new Map<Element, boolean>();
  const walker = document.createTreeWalker(container, NodeFilter.SHOW_TEXT, {
    acceptNode: (node) => {
      const parent = node.parentElement;
      if (!parent || parent.closest(NEVER_MARKED) || !node.nodeValue?.trim()) return NodeFilter.FILTER_REJECT;
      return NodeFilter.FILTER_ACCEPT;
    },
  });
  for (let node = walker.nextNode(); node; node = walker.nextNode()) {
    const text = node.nodeValue ?? '';
    const parent = node.parentElement as Element;
    let ranges: Array<{ start: number; end: number }>;
    if (parent.closest('[data-search-number]')) ranges = isNumberQuery(text, query) ? [{ start: 0, end: text.length }] : [];
    else ranges = findMatches(text, query, parent.closest('[data-search-any]') ? 'any' : 'word');
    if (ranges.length === 0) continue;
    const set = onAccent(parent, accents, known) ? onAccentSet : plain;
    for (const { start, end } of ranges) {
      const range = new Range();
      range.setStart(node, start);
      range.setEnd(node, end);
      set.add(range);
    }
  }
  const highlights = registry();
  highlights?.set(MATCH_SET, plain);
  highlights?.set(MATCH_ON_ACCENT_SET, onAccentSet);
}

export function useSearchHighlights(container: RefObject<HTMLElement | null>, searchText: string): void {
  useEffect(() => {
    const element = container.current;
    const query = normalizeQuery(searchText);
    if (!element || query === '' || !registry()) {
      clearSearchHighlights();
      return;
    }
    let frame: number | null = null;
    const redo = () => {
      frame = null;
      markAll(element, query);
    };
    redo();
    const changes = new MutationObserver(() => {
      if (frame === null) frame = requestAnimationFrame(redo);
    });
    changes.observe(element, { childList: true, subtree: true, characterData: true });
    return () => {
      changes.disconnect();
      if (frame !== null) cancelAnimationFrame(frame);
      clearSearchHighlights();
    };
  }, [container, searchText]);
}
