// The windowed track list: measures the row pitch, snaps it to whole device
// pixels, and tells which rows to render for the scroll position. Rows are
// measured only where the page is laid out already (in ResizeObserver
// callbacks), never by forcing a layout inside a commit: until then the
// window comes from the pitch of the default look.
import { useCallback, useEffect, useLayoutEffect, useRef, useState, type RefObject } from 'react';
import {
  FIRST_GAP,
  FIRST_PITCH,
  listTopSnap,
  rowWindow,
  sameWindow,
  snappedPitch,
  zoomOfElement,
  type RowWindow,
} from './virtualRows';

const SNAP_CHANGE = 0.001;

function cssNumber(element: Element, name: string, fallback: number): number {
  const value = parseFloat(getComputedStyle(element).getPropertyValue(name));
  return Number.isFinite(value) ? value : fallback;
}

export interface VirtualRows {
  window: RowWindow;
  /** Set as the list's ref: the list may come and go (the view shows a start screen while the catalogue is empty). */
  attach(element: HTMLElement | null): void;
  /** The current pitch, for scrolling to a row. */
  pitch(): number;
}

/** `list` is the scrolling element holding `.track-row`s; `key` changes when the columns or density do. */
export function useVirtualRows(list: RefObject<HTMLElement | null>, count: number, key: string): VirtualRows {
  const [element, setElement] = useState<HTMLElement | null>(null);
  const metrics = useRef({ pitch: FIRST_PITCH, gap: FIRST_GAP });
  const frame = useRef<number | null>(null);
  // The first row is watched too: its height moves with fonts and content, not only with the list.
  const rowObserver = useRef<ResizeObserver | null>(null);
  const watchedRow = useRef<Element | null>(null);
  const countRef = useRef(count);
  countRef.current = count;
  // The list's height and scroll position as last read, so that new rows need no layout read.
  const view = useRef({ height: 0, top: 0 });
  const windowOf = useCallback(
    (rows: number) => rowWindow(rows, metrics.current.pitch, metrics.current.gap, view.current.height || globalThis.innerHeight, view.current.top),
    [],
  );
  // The window of the count it was made for: a new count takes its window in the same render, not in a second commit.
  const [shown, setShown] = useState(() => ({ count, window: windowOf(count) }));
  // The window last asked for: a measure that finds it again sets no state, since any state set while the
  // rows for a new query are worked out would stop that work and start it over.
  const asked = useRef(shown);
  if (shown.count !== count) setShown((asked.current = { count, window: windowOf(count) }));

  const update = useCallback(() => {
    const rows = countRef.current;
    const next = windowOf(rows);
    if (asked.current.count === rows && sameWindow(asked.current.window, next)) return;
    setShown((asked.current = { count: rows, window: next }));
  }, [windowOf]);

  // The first row's observer measures once the row is laid out and whenever its height moves; watching anew measures again.
  const watchFirstRow = useCallback((row: Element | null, again: boolean) => {
    if (!row || (row === watchedRow.current && !again)) return;
    watchedRow.current = row;
    rowObserver.current?.disconnect();
    rowObserver.current = new ResizeObserver(() => measureRef.current());
    rowObserver.current.observe(row);
  }, []);

  // Every read comes before the writes: a write between them would lay the page out twice.
  const measure = useCallback(() => {
    const element = list.current;
    if (!element) return;
    const row = element.querySelector<HTMLElement>('.track-row');
    watchFirstRow(row, false);
    const root = document.documentElement;
    const appZoom = cssNumber(root, '--app-zoom', 1) || 1;
    const dpr = globalThis.devicePixelRatio || 1;
    const style = getComputedStyle(element);
    const snapNow = cssNumber(element, '--row-snap', 0);
    const listSnapNow = cssNumber(element, '--list-snap', 0);
    const listTop = element.getBoundingClientRect().top;
    view.current = { height: element.clientHeight, top: element.scrollTop };
    // The zoom the drawn sizes carry: the app zoom only where the page is scaled as a whole.
    let zoom = 1;
    let snapped = null;
    if (row) {
      const drawn = row.getBoundingClientRect().height;
      zoom = zoomOfElement(drawn, row.offsetHeight, appZoom);
      const gap = (parseFloat(style.rowGap) || 0) - snapNow;
      snapped = snappedPitch(drawn / zoom, gap, zoom, dpr);
      metrics.current = { pitch: snapped.pitch, gap: snapped.gap };
    }
    const topSnap = listTopSnap(listTop, zoom, dpr);
    if (snapped && Math.abs(snapped.snap - snapNow) > SNAP_CHANGE) element.style.setProperty('--row-snap', `${snapped.snap}px`);
    if (Math.abs(topSnap - listSnapNow) > SNAP_CHANGE) element.style.setProperty('--list-snap', `${topSnap}px`);
    update();
  }, [list, update, watchFirstRow]);

  const measureRef = useRef(measure);
  measureRef.current = measure;
  // A new first row is watched; new columns or density watch it anew, so that it is measured once laid out.
  const watchedKey = useRef(key);
  useLayoutEffect(() => {
    const again = watchedKey.current !== key;
    watchedKey.current = key;
    watchFirstRow(list.current?.querySelector('.track-row') ?? null, again);
  }, [list, count, key, watchFirstRow]);
  useEffect(() => () => rowObserver.current?.disconnect(), []);

  useEffect(() => {
    if (!element) return;
    const onScroll = () => {
      if (frame.current !== null) return;
      frame.current = requestAnimationFrame(() => {
        frame.current = null;
        view.current = { ...view.current, top: element.scrollTop };
        update();
      });
    };
    element.addEventListener('scroll', onScroll, { passive: true });
    const observer = new ResizeObserver(() => measure());
    observer.observe(element, { box: 'border-box' });
    globalThis.addEventListener('pq:zoomchange', measure);
    return () => {
      element.removeEventListener('scroll', onScroll);
      observer.disconnect();
      globalThis.removeEventListener('pq:zoomchange', measure);
      if (frame.current !== null) cancelAnimationFrame(frame.current);
      frame.current = null;
    };
  }, [element, measure, update]);

  const attach = useCallback(
    (next: HTMLElement | null) => {
      (list as { current: HTMLElement | null }).current = next;
      setElement(next);
    },
    [list],
  );
  return { window: shown.window, attach, pitch: () => metrics.current.pitch };
}
