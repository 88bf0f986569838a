// Where a title is shown from when its first search match would be cut off.

export const CLIP_MARK = '…';

/**
 * The start of the shown title: 0 when the title up to the match's end fits;
 * else the first word start before the match from which "…" and the text up
 * to the match's end fit; else the match's own start.
 */
export function titleClipStart(
  title: string,
  match: { start: number; end: number } | null,
  available: number,
  measure: (text: string) => number,
): number {
  if (match === null || measure(title.slice(0, match.end)) <= available) return 0;
  for (let at = 1; at < match.start; at += 1) {
    if (title[at - 1] === ' ' && measure(CLIP_MARK + title.slice(at, match.end)) <= available) return at;
  }
  return match.start;
}
