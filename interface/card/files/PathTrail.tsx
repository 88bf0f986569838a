// Where a folder lies, as drive and folders, losing leading folders to "…"
// when it does not fit.
import { useCallback } from 'react';
import { cachedPlaces } from '../../store/files/places';
import { locationTrail } from './locationTrails';
import { useFittedText } from './MiddleEllipsis';

const SEPARATOR = ' › ';
const clean = (segment: string) => segment.replace(/^[^\p{L}\p{N}]+/u, '') || segment;

/** The trail's segments, those shared with `from` made one "…". */
export function trailSegments(path: string, from?: string | null): string[] {
  const segments = locationTrail(path, cachedPlaces()).split(SEPARATOR).filter(Boolean).map(clean);
  if (!from) return segments;
  const start = locationTrail(from, cachedPlaces()).split(SEPARATOR).filter(Boolean).map(clean);
  let shared = 0;
  while (shared < segments.length - 1 && shared < start.length && segments[shared] === start[shared]) shared += 1;
  return shared > 0 ? ['…', ...segments.slice(shared)] : segments;
}

/** Leading segments become "…" one at a time until the trail fits; with `keepDrive` the first stays. */
export function fitTrail(segments: readonly string[], keepDrive: boolean, fits: (text: string) => boolean): string {
  const whole = segments.join(SEPARATOR);
  if (fits(whole)) return whole;
  const kept = keepDrive ? 1 : 0;
  for (let cut = kept + 1; cut < segments.length; cut += 1) {
    const text = [...segments.slice(0, kept), '…', ...segments.slice(cut)].join(SEPARATOR);
    if (fits(text)) return text;
  }
  return [...segments.slice(0, kept), '…', segments[segments.length - 1]].join(SEPARATOR);
}

export function PathTrail({ path, from, keepDrive = false }: { path: string; from?: string | null; keepDrive?: boolean }) {
  const segments = trailSegments(path, from);
  const text = segments.join(SEPARATOR);
  const fit = useCallback(
    (element: HTMLElement) =>
      fitTrail(segments, keepDrive, (cut) => {
        element.textContent = cut;
        return element.scrollWidth <= element.clientWidth;
      }),
    // The segments are the text's parts.
    [text, keepDrive],
  );
  const ref = useFittedText(text, fit);
  return (
    <span ref={ref} className="files-trail" title={locationTrail(path, cachedPlaces())}>
      {text}
    </span>
  );
}
