// The guide over the import window: an opening card, then one card per
// step beside the part of the window it explains.
import { useCallback, useEffect, useLayoutEffect, useRef, useState, type RefObject } from 'react';
import { translate } from '../i18n';
import { guideRect, placeGuideCard } from './ImportGuidePlace';
import { guideStep, guideStepIds, type GuideFacts, type GuideStepId } from './ImportGuideSteps';
import type { Box } from './tourGeometry';
import './ImportGuide.css';

const PLACE_EVERY_MS = 200;
const STILL_AFTER_SCROLL_MS = 250;
const FADE_MS = 180;

export interface ImportGuideProps {
  /** What the steps say; null until the sheet is read. */
  facts: GuideFacts | null;
  /** The import window, where the highlighted parts are found. */
  root: RefObject<HTMLElement>;
  /** The visible sheet, the highlight of sheet steps is cut to it. */
  sheet: RefObject<HTMLElement>;
  /** The card, for the window to keep Tab among its buttons. */
  cardRef: RefObject<HTMLDivElement>;
  reducedMotion: boolean;
  onOpenPopover(): void;
  onClosePopover(): void;
  /** "Back" on the first step, when the window was opened with the pictures. */
  onBackToPictures: (() => void) | null;
  onEnd(): void;
}

const isTextField = (element: Element | null) =>
  element instanceof HTMLElement && (element.isContentEditable || ['INPUT', 'TEXTAREA', 'SELECT'].includes(element.tagName));

const boxOf = (element: Element): Box => {
  const rect = element.getBoundingClientRect();
  return { left: rect.left, top: rect.top, right: rect.right, bottom: rect.bottom };
};

export function ImportGuide(props: ImportGuideProps) {
  const { facts, root, sheet, cardRef, reducedMotion } = props;
  const [ids, setIds] = useState<GuideStepId[] | null>(null);
  const [at, setAt] = useState(0);
  const [leaving, setLeaving] = useState(false);
  const [frame, setFrame] = useState<Box | null>(null);
  const [cardAt, setCardAt] = useState<{ left: number; top: number } | null>(null);
  const [still, setStill] = useState(false);
  const latest = useRef(props);
  latest.current = props;

  const step = ids && facts ? guideStep(ids[at], facts) : null;
  const last = ids !== null && at === ids.length - 1;

  const end = useCallback(() => {
    if (leaving) return;
    setLeaving(true);
    setTimeout(() => latest.current.onEnd(), reducedMotion ? 0 : FADE_MS);
  }, [leaving, reducedMotion]);

  const forward = useCallback(() => {
    if (leaving) return;
    if (!ids) {
      if (facts) setIds(guideStepIds(facts));
      return;
    }
    if (last) end();
    else setAt(at + 1);
  }, [ids, facts, at, last, leaving, end]);

  const back = useCallback(() => {
    if (leaving || !ids) return;
    if (at > 0) setAt(at - 1);
    else latest.current.onBackToPictures?.();
  }, [ids, at, leaving]);

  const canGoBack = ids !== null && (at > 0 || props.onBackToPictures !== null);

  // The pick step shows the first yellow column's popover while it is on.
  const stepId = step?.id ?? null;
  useEffect(() => {
    if (stepId !== 'pick') return;
    latest.current.onOpenPopover();
    return () => latest.current.onClosePopover();
  }, [stepId]);

  useEffect(() => {
    const onKey = (event: KeyboardEvent) => {
      if (event.key === 'Escape') {
        event.preventDefault();
        end();
        return;
      }
      if (event.ctrlKey || event.metaKey || event.altKey || isTextField(document.activeElement)) return;
      // Up and down stay with the popover's own buttons while it has the focus.
      const vertical = event.key === 'ArrowDown' || event.key === 'ArrowUp';
      if (vertical && document.activeElement?.closest('.ic-popover')) return;
      if (event.key === 'ArrowRight' || event.key === 'ArrowDown') forward();
      else if (event.key === 'ArrowLeft' || event.key === 'ArrowUp') {
        if (!canGoBack) return;
        back();
      } else return;
      event.preventDefault();
      event.stopPropagation();
    };
    window.addEventListener('keydown', onKey, true);
    return () => window.removeEventListener('keydown', onKey, true);
  }, [end, forward, back, canGoBack]);

  // Placed again every 200 ms and after every scroll or resize.
  const selector = step?.selector ?? null;
  const inSheet = step?.inSheet ?? false;
  useLayoutEffect(() => {
    const place = () => {
      const card = cardRef.current;
      if (!card) return;
      const view = { width: window.innerWidth, height: window.innerHeight };
      const elements = selector ? [...(root.current?.querySelectorAll(selector) ?? [])] : [];
      const clip = inSheet && sheet.current ? boxOf(sheet.current) : null;
      const rect = elements.length > 0 ? guideRect(elements.map(boxOf), clip, view) : null;
      setFrame((was) => (sameBox(was, rect) ? was : rect));
      const next = placeGuideCard(rect, { width: card.offsetWidth, height: card.offsetHeight }, view);
      setCardAt((was) => (was && was.left === next.left && was.top === next.top ? was : next));
    };
    let stillTimer: ReturnType<typeof setTimeout> | undefined;
    const onScroll = () => {
      setStill(true);
      clearTimeout(stillTimer);
      stillTimer = setTimeout(() => setStill(false), STILL_AFTER_SCROLL_MS);
      place();
    };
    place();
    const timer = setInterval(place, PLACE_EVERY_MS);
    window.addEventListener('resize', place);
    window.addEventListener('scroll', onScroll, true);
    return () => {
      clearInterval(timer);
      clearTimeout(stillTimer);
      window.removeEventListener('resize', place);
      window.removeEventListener('scroll', onScroll, true);
    };
  }, [selector, inSheet, root, sheet, cardRef, ids]);

  useEffect(() => {
    cardRef.current?.querySelector<HTMLElement>('.is-accent:not(:disabled)')?.focus({ preventScroll: true });
  }, [cardRef, at, ids, facts !== null]);

  const title = step?.title ?? translate('This is the import window.');
  return (
    <div className={`ig-guide${leaving ? ' is-leaving' : ''}${still ? ' is-still' : ''}`} role="presentation">
      {frame && <div className="onb-tour-frame ig-frame" style={{ left: frame.left, top: frame.top, width: frame.right - frame.left, height: frame.bottom - frame.top }} />}
      <div
        ref={cardRef}
        className="onb-tour-card ig-card"
        role="dialog"
        aria-label={translate('Guide to the import window')}
        style={cardAt ? { left: cardAt.left, top: cardAt.top } : { visibility: 'hidden' }}
        onMouseDown={(event) => event.stopPropagation()}
      >
        <h3 className="onb-tour-title">{title}</h3>
        <p className="onb-tour-text" aria-live="polite">
          {step?.text ?? translate('Let me show you what is what. After that it is all simple.')}
        </p>
        <div className="onb-tour-buttons">
          {ids && <span className="onb-tour-count">{translate('{pos} of {total}', { pos: at + 1, total: ids.length })}</span>}
          <button type="button" className="kit-button" onClick={end}>
            {translate('Skip')}
          </button>
          {canGoBack && (
            <button type="button" className="kit-button" onClick={back}>
              {translate('Back')}
            </button>
          )}
          <button type="button" className="kit-button is-accent" disabled={!facts} onClick={forward}>
            {!ids ? translate('Show me') : last ? translate('Done') : translate('Next')}
          </button>
        </div>
      </div>
    </div>
  );
}

function sameBox(a: Box | null, b: Box | null): boolean {
  if (!a || !b) return a === b;
  return a.left === b.left && a.top === b.top && a.right === b.right && a.bottom === b.bottom;
}
