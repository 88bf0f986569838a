// The Library benchmark's page: fills the catalogue once, then shows the
// Library on it and times what a user feels: a search keystroke to its rows,
// and frames while the list scrolls from top to bottom.
import { Profiler } from 'react';
import { createRoot } from 'react-dom/client';
import '../../../interface/theme/tokens.css';
import '../../../interface/kit/kit.css';
import { ContextMenuProvider } from '../../../interface/kit/ContextMenu';
import { LibraryView } from '../../../interface/library/LibraryView';
import { reloadCatalog } from '../../../interface/store/catalog/reloadCatalog';
import { openCatalogDb } from '../../../interface/store/db/catalogDb';
import type { CatalogTrack, Platform } from '../../../interface/store/catalog/catalogTypes';
import { normalizeQuery } from '../../../interface/store/catalog/queryMatch';
import { emptyFacets } from '../../../interface/library/filters/facets';
import { noSort, shownRows } from '../../../interface/library/rowOrder';
import { runBenchPage } from '../../common/benchPage';

const KEYSTROKES = ['t', 'tr', 'tra', 'trac', 'track', 'track 1', 'track 12', 'c', 'ca', 'cal', 'calm', 'w', 'wa', 'war', 'warm'];
/** Pixels a frame: a steady, brisk scroll. */
const SCROLL_STEP = 120;
const FRAME_MS = 1000 / 60;

const median = (values: number[]) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const nextFrame = () => new Promise<number>((resolve) => requestAnimationFrame(resolve));

function typeInto(input: HTMLInputElement, text: string): void {
  const setter = Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, 'value')!.set!;
  setter.call(input, text);
  input.dispatchEvent(new Event('input', { bubbles: true }));
}

async function measure(): Promise<Record<string, unknown>> {
  const db = await openCatalogDb();
  const state = await reloadCatalog(db);
  const listPlatforms = new Set(state.listPlatformMap.stocks ?? []);
  const platforms = state.platforms.filter((platform) => listPlatforms.has(platform.id));
  const tracks = state.tracks.filter((track) => track.stage === 'catalog' && track.listId === 'stocks');
  const root = document.getElementById('root')!;
  root.style.height = '100vh';
  // React reports its commits only in the profiling build, which a profiled run uses.
  const commits: Commit[] = [];
  createRoot(root).render(
    <Profiler id="library" onRender={(_id, _phase, renderMs, _base, _start, at) => commits.push({ at, renderMs })}>
      <ContextMenuProvider>
        <LibraryView
          db={db}
          listId="stocks"
          lists={state.lists}
          tracks={tracks}
          allTrackIds={new Set(state.tracks.map((track) => track.id))}
          platforms={platforms}
          releases={state.releases}
          openTrackId={null}
          sideMode={null}
          pendingFacet={null}
          hydrated
          catalogEmpty={false}
          hasPlatforms
          shortcutOf={() => null}
          onOpenTrack={() => {}}
          scheduleUndo={() => {}}
          onReload={() => {}}
          toast={() => {}}
        />
      </ContextMenuProvider>
    </Profiler>,
  );
  while (!document.querySelector('.track-row')) await nextFrame();
  await nextFrame();
  const list = document.querySelector<HTMLElement>('.track-list')!;
  const input = document.querySelector<HTMLInputElement>('.library-search-input')!;
  const rowsInDom = list.querySelectorAll('.track-row').length;
  const elementsPerRow = list.querySelector('.track-row')!.querySelectorAll('*').length + 1;
  const box = list.getBoundingClientRect();

  console.profile('keystrokes');
  const keystrokes = await typeKeystrokes(input, list);
  console.profileEnd('keystrokes');
  const keystrokeMs = durations(keystrokes);
  typeInto(input, '');
  await nextFrame();
  const filterMs = filteringMs(tracks);

  console.profile('scroll');
  const scrolled = await scrollThrough(list);
  console.profileEnd('scroll');
  const lastRow = list.querySelector('.track-row:last-of-type')?.getAttribute('data-track-id');
  const rowsAtEnd = list.querySelectorAll('.track-row').length;
  const floor = await scrollThrough(plainList(list, tracks.map((track) => track.title)));
  const plainSearch = plainSearchList(box, { rows: rowsInDom, elementsPerRow }, tracks, platforms);
  console.profile('plain keystrokes');
  const plainKeystrokeMs = durations(await typeKeystrokes(plainSearch.input, plainSearch.list));
  console.profileEnd('plain keystrokes');
  return {
    tracks: tracks.length,
    platforms: platforms.length,
    rowsInDom,
    rowsAtEnd,
    endsOnLastTrack: lastRow === tracks.at(-1)?.id,
    keystrokeMs,
    medianKeystrokeMs: median(keystrokeMs),
    worstKeystrokeMs: Math.max(...keystrokeMs),
    ...scrolled,
    plain: floor,
    filtering: { keystrokeMs: filterMs, medianKeystrokeMs: median(filterMs), worstKeystrokeMs: Math.max(...filterMs) },
    phases: commits.length === 0 ? null : keystrokePhases(keystrokes, commits),
    plainKeystrokes: { keystrokeMs: plainKeystrokeMs, medianKeystrokeMs: median(plainKeystrokeMs), worstKeystrokeMs: Math.max(...plainKeystrokeMs) },
  };
}

const tenths = (ms: number) => Math.round(ms * 10) / 10;

/** The part of each keystroke that works out the rows the Library shows, without drawing them: over a copy of the tracks, which narrows its search afresh. */
function filteringMs(tracks: readonly CatalogTrack[]): number[] {
  const own = [...tracks];
  return KEYSTROKES.map((text) => {
    const started = performance.now();
    shownRows({ tracks: own, query: normalizeQuery(text), facets: emptyFacets(), duplicateIds: new Set(), sort: noSort, scope: null });
    return tenths(performance.now() - started);
  });
}

interface Span {
  started: number;
  ended: number;
}
interface Commit {
  at: number;
  renderMs: number;
}
const durations = (spans: readonly Span[]) => spans.map(({ started, ended }) => tenths(ended - started));

/** Types each of KEYSTROKES into the input and times it until the list's rows follow it. */
async function typeKeystrokes(input: HTMLInputElement, list: HTMLElement): Promise<Span[]> {
  const spans: Span[] = [];
  for (const text of KEYSTROKES) {
    const started = performance.now();
    typeInto(input, text);
    // The typed text shows at once; the list is busy until its rows follow it.
    await rowsFollowed(list);
    spans.push({ started, ended: performance.now() });
    await nextFrame();
    await nextFrame();
  }
  return spans;
}

/**
 * Where each keystroke's time went, by React's commits inside it: rendering
 * (every commit's render), the last commit until the rows followed (its DOM
 * writes and layout effects), and the rest (the typed text's own commit, the
 * waits between React's slices of work, the browser's frames).
 */
function keystrokePhases(spans: readonly Span[], commits: readonly Commit[]) {
  const phases = spans.map(({ started, ended }) => {
    const own = commits.filter(({ at }) => at >= started && at <= ended);
    const renderMs = own.reduce((sum, commit) => sum + commit.renderMs, 0);
    const commitMs = own.length === 0 ? 0 : ended - own[own.length - 1].at;
    return { renderMs, commitMs, restMs: ended - started - renderMs - commitMs };
  });
  const medianOf = (pick: (phase: (typeof phases)[number]) => number) => tenths(median(phases.map(pick)));
  return { renderMs: medianOf((phase) => phase.renderMs), commitMs: medianOf((phase) => phase.commitMs), restMs: medianOf((phase) => phase.restMs) };
}

/** Settles once the list no longer says it is busy with rows for an older query. */
function rowsFollowed(list: HTMLElement): Promise<void> {
  return new Promise((resolve) => {
    if (list.getAttribute('aria-busy') !== 'true') return resolve();
    const observer = new MutationObserver(() => {
      if (list.getAttribute('aria-busy') === 'true') return;
      observer.disconnect();
      resolve();
    });
    observer.observe(list, { attributes: true, attributeFilter: ['aria-busy'] });
  });
}

/** Scrolls the list from its top to its end at SCROLL_STEP a frame and counts the frames it dropped. */
async function scrollThrough(list: HTMLElement): Promise<{ frames: number; droppedFrames: number; droppedPercent: number }> {
  list.scrollTop = 0;
  await nextFrame();
  let frames = 0;
  let dropped = 0;
  let last = await nextFrame();
  while (list.scrollTop + list.clientHeight < list.scrollHeight - 1) {
    list.scrollTop += SCROLL_STEP;
    const now = await nextFrame();
    frames += 1;
    dropped += Math.max(0, Math.round((now - last) / FRAME_MS) - 1);
    last = now;
  }
  return { frames, droppedFrames: dropped, droppedPercent: (100 * dropped) / Math.max(1, frames + dropped) };
}

/**
 * The floor of this machine: the same rows as plain text, all in the document,
 * at the Library's row pitch, in a box of the Library list's size, in place of the page.
 */
function plainList(library: HTMLElement, titles: readonly string[]): HTMLElement {
  const rows = [...library.querySelectorAll<HTMLElement>('.track-row')];
  const pitch = rows.length > 1 ? rows[1].getBoundingClientRect().top - rows[0].getBoundingClientRect().top : 40;
  const list = plainBox(library.getBoundingClientRect());
  for (const title of titles) {
    const row = document.createElement('div');
    row.style.cssText = `height: ${pitch}px; line-height: ${pitch}px; padding: 0 12px; white-space: nowrap`;
    row.textContent = title;
    list.append(row);
  }
  return list;
}

/** A scrolling box of the Library list's size in place of whatever the page shows. */
function plainBox({ width, height }: { width: number; height: number }): HTMLElement {
  const list = document.createElement('div');
  list.style.cssText = `position: fixed; inset: 0 auto auto 0; width: ${width}px; height: ${height}px; overflow-y: auto; background: #111; color: #ddd`;
  document.getElementById('root')!.replaceChildren();
  document.querySelector('.plain-floor')?.remove();
  list.className = 'plain-floor';
  document.body.append(list);
  return list;
}

/**
 * The floor of a keystroke: as many plain rows as the Library draws, each with
 * as many elements as a Library row, which the input's own listener refills,
 * with no React, from the tracks its query finds in their prepared search texts.
 */
function plainSearchList(
  box: { width: number; height: number },
  shape: { rows: number; elementsPerRow: number },
  tracks: readonly CatalogTrack[],
  platforms: readonly Platform[],
): { input: HTMLInputElement; list: HTMLElement } {
  const list = plainBox(box);
  const input = document.createElement('input');
  list.append(input);
  const cell = () => document.createElement('span');
  const rows = Array.from({ length: shape.rows }, () => {
    const row = document.createElement('div');
    row.style.cssText = 'display: flex; gap: 4px; padding: 8px 12px; white-space: nowrap';
    const title = cell();
    const dots = platforms.map(cell);
    const rest = Array.from({ length: Math.max(0, shape.elementsPerRow - 2 - dots.length) }, cell);
    row.append(title, ...dots, ...rest);
    list.append(row);
    return { row, title, dots };
  });
  input.addEventListener('input', () => {
    const query = normalizeQuery(input.value);
    const found = query === '' ? tracks : tracks.filter((track) => track.searchText.includes(query));
    rows.forEach(({ row, title, dots }, at) => {
      const track = found[at];
      row.hidden = track === undefined;
      if (!track) return;
      title.textContent = track.title;
      platforms.forEach((platform, index) => {
        dots[index].dataset.status = track.statusByPlatform[platform.id] ?? 'not_marked';
      });
    });
  });
  return { input, list };
}

runBenchPage(measure);
