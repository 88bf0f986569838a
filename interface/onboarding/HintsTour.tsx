// The hints tour: a card that points at one part of the window at a time,
// the first times each part matters.
import { useCallback, useEffect, useLayoutEffect, useRef, useState } from 'react';
import { translate } from '../i18n';
import { snapRect, snapToPixel } from '../shell/pixels';
import { chooseHintSet, hintSteps, type HintStep } from './hintSets';
import { HINTS_EVENT, areHintsOn, markHintSetSeen, seenHintSets, setHintsOn, type HintSetId } from '../store/catalog/onboardingState';
import { anchorRect, placeTourCard, type Box } from './tourGeometry';

export const MODALS = '[aria-modal="true"], .le-scrim, .sm-scrim';
export const POPUPS =
  '[role="menu"], .filter-menu, .dot-pop, .facet-popover, .paint-popover, .cols-popover, .dupes-popover, .move-menu, .lc-pop, .dp-pop, .spop, .fw-menu, .ic-pick, .catpick-suggest, .status-pop';
export const TOUR_END_EVENT = 'pq:tour-end';

const MODAL_CHECK_MS = 400;
const START_DELAY_MS = 600;
const RETRY_MS = 250;
const RETRIES = 12;
const FOLLOW_MS = 300;
const RESIZING_MS = 250;
const OPEN_THEN_MOVE_MS = 260;
const FADE_MS = 180;

export interface HintsTourProps {
  ready: boolean;
  view: 'lib' | 'wip' | 'rel' | 'dash';
  catalogTracks: number;
  boardTracks: number;
  readyNow: boolean;
  openTrackId: string | null;
  openFirstTrack(): void;
  showFullCatalog(): void;
  hintsTurnedOff(): void;
}

function windowSize() {
  return { width: window.innerWidth, height: window.innerHeight };
}

function boxesOf(selectors: readonly string[]): Box[] {
  return selectors.flatMap((selector) => [...document.querySelectorAll(selector)].map((element) => element.getBoundingClientRect()));
}

function stepRect(step: HintStep): Box | null {
  const clip = step.clip ? (document.querySelector(step.clip)?.getBoundingClientRect() ?? null) : null;
  return anchorRect(boxesOf(step.anchors), clip, windowSize());
}

/** Whether each step can be shown now, in order. */
function showable(steps: readonly HintStep[]): boolean[] {
  let afterWaiting = false;
  return steps.map((step) => {
    const can = stepRect(step) !== null || step.waitsForOpenTrack === true || step.inCard === true || afterWaiting;
    if (step.waitsForOpenTrack) afterWaiting = true;
    return can;
  });
}

const sameList = (a: readonly boolean[], b: readonly boolean[]) => a.length === b.length && a.every((value, at) => value === b[at]);
const sameBox = (a: Box | null, b: Box | null) =>
  a === b || (a !== null && b !== null && a.left === b.left && a.top === b.top && a.right === b.right && a.bottom === b.bottom);

/** Whether a set can start: every step is showable, or optional. */
function startable(steps: readonly HintStep[]): boolean {
  return showable(steps).every((can, at) => can || steps[at].optional === true);
}

function reducedMotion(): boolean {
  return document.documentElement.dataset.motion === 'reduced' || globalThis.matchMedia?.('(prefers-reduced-motion: reduce)').matches === true;
}

/** Whether a modal covers the window, tested every 400 ms. */
function useModalOpen(): boolean {
  const [open, setOpen] = useState(() => document.querySelector(MODALS) !== null);
  useEffect(() => {
    const timer = setInterval(() => setOpen(document.querySelector(MODALS) !== null), MODAL_CHECK_MS);
    return () => clearInterval(timer);
  }, []);
  return open;
}

function useHintsState(): { on: boolean; seen: HintSetId[] } {
  const [state, setState] = useState(() => ({ on: areHintsOn(), seen: seenHintSets() }));
  useEffect(() => {
    const reread = () => setState({ on: areHintsOn(), seen: seenHintSets() });
    window.addEventListener(HINTS_EVENT, reread);
    return () => window.removeEventListener(HINTS_EVENT, reread);
  }, []);
  return state;
}

export function HintsTour(props: HintsTourProps) {
  const hints = useHintsState();
  const modalOpen = useModalOpen();
  const chosen = chooseHintSet({
    hintsOn: hints.on,
    ready: props.ready,
    modalOpen,
    view: props.view,
    catalogTracks: props.catalogTracks,
    boardTracks: props.boardTracks,
    readyNow: props.readyNow,
    seen: hints.seen,
  });
  const [running, setRunning] = useState<HintSetId | null>(null);

  // A set starts once its steps can be shown, or after the retries anyway.
  useEffect(() => {
    if (!chosen || running) return;
    let tries = 0;
    let timer = setTimeout(function check() {
      if (startable(hintSteps(chosen)) || tries >= RETRIES) {
        setRunning(chosen);
        return;
      }
      tries += 1;
      timer = setTimeout(check, RETRY_MS);
    }, START_DELAY_MS);
    return () => clearTimeout(timer);
  }, [chosen, running]);

  const end = useCallback((skipped: boolean) => {
    setRunning((set) => {
      if (set) {
        window.dispatchEvent(new CustomEvent(TOUR_END_EVENT, { detail: { set, skipped } }));
        if (!skipped) markHintSetSeen(set);
      }
      return null;
    });
    if (skipped) {
      setHintsOn(false);
      props.hintsTurnedOff();
    } else {
      window.dispatchEvent(new Event(HINTS_EVENT));
    }
  }, [props]);

  if (!running) return null;
  return <TourLayer key={running} set={running} paused={modalOpen} {...props} onEnd={end} />;
}

interface TourLayerProps extends HintsTourProps {
  set: HintSetId;
  paused: boolean;
  onEnd(skipped: boolean): void;
}

function TourLayer({ set, paused, openTrackId, openFirstTrack, showFullCatalog, onEnd }: TourLayerProps) {
  const steps = useRef(hintSteps(set)).current;
  const [index, setIndex] = useState(() => {
    const can = showable(steps);
    const first = can.findIndex(Boolean);
    return first < 0 ? 0 : first;
  });
  const [frame, setFrame] = useState<Box | null>(null);
  const [cardAt, setCardAt] = useState<{ left: number; top: number } | null>(null);
  const [can, setCan] = useState<boolean[]>(() => showable(steps));
  const [shown, setShown] = useState(false);
  const [leaving, setLeaving] = useState(false);
  const [resizing, setResizing] = useState(false);
  const card = useRef<HTMLDivElement>(null);
  const misses = useRef(0);
  const openAtStart = useRef(openTrackId);
  const step = steps[index];

  const visibleIndexes = can.map((ok, at) => (ok ? at : -1)).filter((at) => at >= 0);
  const position = visibleIndexes.indexOf(index);
  const previous = visibleIndexes.filter((at) => at < index).at(-1);
  const next = visibleIndexes.find((at) => at > index);

  const finish = useCallback(
    (skipped: boolean) => {
      if (leaving) return;
      setLeaving(true);
      setTimeout(() => onEnd(skipped), reducedMotion() ? 0 : FADE_MS);
    },
    [leaving, onEnd],
  );

  const goTo = useCallback(
    (target: number) => {
      misses.current = 0;
      if (steps[target]?.inCard && openTrackId === null) {
        openFirstTrack();
        setTimeout(() => setIndex(target), OPEN_THEN_MOVE_MS);
      } else setIndex(target);
      if (steps[target]?.waitsForOpenTrack) openAtStart.current = openTrackId;
    },
    [steps, openTrackId, openFirstTrack],
  );

  // Fading in over two frames.
  useEffect(() => {
    let second = 0;
    const first = requestAnimationFrame(() => {
      second = requestAnimationFrame(() => setShown(true));
    });
    return () => {
      cancelAnimationFrame(first);
      cancelAnimationFrame(second);
    };
  }, []);

  // Following the page.
  const follow = useCallback(() => {
    const now = showable(steps);
    setCan((was) => (sameList(was, now) ? was : now));
    const rect = stepRect(step);
    if (!rect) {
      setFrame(null);
      if (step.waitsForOpenTrack) return;
      misses.current += 1;
      if (misses.current < 2) return;
      misses.current = 0;
      const after = now.findIndex((ok, at) => ok && at > index && stepRect(steps[at]) !== null);
      const before = now.map((ok, at) => (ok && at < index && stepRect(steps[at]) !== null ? at : -1)).filter((at) => at >= 0).at(-1);
      if (after >= 0) goTo(after);
      else if (before !== undefined) goTo(before);
      else finish(false);
      return;
    }
    misses.current = 0;
    const snapped = snapRect(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
    const framed = { left: snapped.x, top: snapped.y, right: snapped.x + snapped.w, bottom: snapped.y + snapped.h };
    setFrame((was) => (sameBox(was, framed) ? was : framed));
    const element = card.current;
    if (element) {
      const size = { width: element.offsetWidth, height: element.offsetHeight };
      const place = placeTourCard(rect, size, windowSize(), step.side, snapToPixel, boxesOf(step.keepClear ?? []));
      setCardAt((was) => (was && was.left === place.left && was.top === place.top ? was : { left: place.left, top: place.top }));
    }
  }, [steps, step, index, goTo, finish]);

  // Placed at once for each step; after that the timer, scrolling and resizing keep it in place.
  const followNow = useRef(follow);
  followNow.current = follow;
  useLayoutEffect(() => followNow.current(), [index]);

  useEffect(() => {
    let resizeTimer: ReturnType<typeof setTimeout> | null = null;
    const onResize = () => {
      setResizing(true);
      if (resizeTimer) clearTimeout(resizeTimer);
      resizeTimer = setTimeout(() => setResizing(false), RESIZING_MS);
      followNow.current();
    };
    const again = () => followNow.current();
    const timer = setInterval(again, FOLLOW_MS);
    window.addEventListener('resize', onResize);
    window.addEventListener('pq:zoomchange', again);
    document.addEventListener('scroll', again, true);
    return () => {
      clearInterval(timer);
      if (resizeTimer) clearTimeout(resizeTimer);
      window.removeEventListener('resize', onResize);
      window.removeEventListener('pq:zoomchange', again);
      document.removeEventListener('scroll', again, true);
    };
  }, []);

  // The waiting step goes on once another track is opened.
  useEffect(() => {
    if (!step.waitsForOpenTrack || openTrackId === null || openTrackId === openAtStart.current) return;
    const timer = setTimeout(() => (next !== undefined ? goTo(next) : finish(false)), OPEN_THEN_MOVE_MS);
    return () => clearTimeout(timer);
  }, [step, openTrackId, next, goTo, finish]);

  // Escape skips, unless a modal or a popup has it.
  useEffect(() => {
    const onKey = (event: KeyboardEvent) => {
      if (event.key !== 'Escape' || document.querySelector(`${MODALS}, ${POPUPS}`)) return;
      event.preventDefault();
      finish(true);
    };
    window.addEventListener('keydown', onKey);
    return () => window.removeEventListener('keydown', onKey);
  }, [finish]);

  const last = next === undefined;
  const onMain = () => {
    if (step.showsCatalog) {
      showFullCatalog();
      return finish(false);
    }
    if (step.waitsForOpenTrack) {
      if (openTrackId !== null) return next !== undefined ? goTo(next) : finish(false);
      return openFirstTrack();
    }
    if (last) return finish(false);
    goTo(next);
  };

  return (
    <div className={`onb-tour${shown && !leaving ? ' is-shown' : ''}${resizing ? ' is-resizing' : ''}${paused ? ' is-paused' : ''}`} role="presentation">
      {frame && (
        <div
          className="onb-tour-frame"
          style={{ left: frame.left, top: frame.top, width: frame.right - frame.left, height: frame.bottom - frame.top }}
        />
      )}
      <div
        ref={card}
        className="onb-tour-card"
        role="dialog"
        aria-label={step.title}
        style={cardAt ? { left: cardAt.left, top: cardAt.top } : { visibility: 'hidden' }}
      >
        <h3 className="onb-tour-title">{step.title}</h3>
        <p className="onb-tour-text">{step.text}</p>
        <div className="onb-tour-buttons">
          {visibleIndexes.length > 1 && (
            <span className="onb-tour-count">{translate('{pos} of {total}', { pos: position + 1, total: visibleIndexes.length })}</span>
          )}
          <button type="button" className="kit-button" onClick={() => finish(true)}>
            {translate('Skip')}
          </button>
          {previous !== undefined && (
            <button type="button" className="kit-button" onClick={() => goTo(previous)}>
              {translate('Back')}
            </button>
          )}
          {step.showsCatalog || step.waitsForOpenTrack ? (
            <button type="button" className="kit-button is-accent" onClick={onMain}>
              {translate('Show me')}
            </button>
          ) : (
            <button type="button" className="kit-button is-accent" onClick={onMain}>
              {last ? translate('Done') : translate('Next')}
            </button>
          )}
        </div>
      </div>
    </div>
  );
}
