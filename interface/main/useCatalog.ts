// The main window's catalogue: the open, the first load, the setup check,
// later reloads, and the failure that replaces the window.
import { useCallback, useEffect, useLayoutEffect, useRef, useState } from 'react';
import { translate } from '../i18n';
import { afterPaint, yieldToInterface } from '../shell/yieldToInterface';
import { catalogStateOf, stagedCatalogState, withIndexes, type CatalogState } from '../store/catalog/reloadCatalog';
import { takeCatalogRead } from '../store/catalog/earlyCatalogRead';
import { openCatalogDb, type CatalogDb } from '../store/db/catalogDb';
import { needsFirstRunSetup } from '../store/catalog/onboardingState';
import { markStart } from '../shell/startMarks';
import { perfModeOn, type LoadFigure } from './PerfHud';
import { seedBoard } from './seedBoard';

export const EMPTY_CATALOG: CatalogState = {
  platforms: [],
  tracks: [],
  nameEntries: [],
  lists: [],
  listPlatformMap: {},
  releases: [],
  releaseLinks: [],
  stages: [],
};

const RELOAD_PAUSE_MS = 250;

function messageOf(error: unknown): string {
  if (error instanceof Error) return error.message;
  return typeof error === 'string' && error !== '' ? error : translate('The catalog could not be opened.');
}

async function countRows(db: CatalogDb, table: 'tracks' | 'platforms'): Promise<number> {
  const rows = await db.select<{ n: number }>(`SELECT COUNT(*) AS n FROM ${table}`);
  return Number(rows[0]?.n ?? 0);
}

export interface LoadedCatalog {
  db: CatalogDb | null;
  openError: string | null;
  catalog: CatalogState;
  dataVersion: number;
  hydrated: boolean;
  /** An empty catalogue whose user has not skipped the setup. */
  setupWanted: boolean;
  /** Rises as each reload begins, so older reads can tell they were overtaken. */
  reloadCount: () => number;
  reload(): Promise<void>;
  reloadSoon(): void;
  /** Changes the loaded state in memory (patches of views). */
  updateCatalog(change: (state: CatalogState) => CatalogState): void;
  dismissSetup(): void;
  /** The last full load in perf mode: its time and the rows read. */
  lastLoad: LoadFigure | null;
}

export function useCatalog(flash: (message: string) => void): LoadedCatalog {
  const [db, setDb] = useState<CatalogDb | null>(null);
  const [openError, setOpenError] = useState<string | null>(null);
  const [catalog, setCatalog] = useState<CatalogState>(EMPTY_CATALOG);
  const [dataVersion, setDataVersion] = useState(0);
  const [hydrated, setHydrated] = useState(false);
  const [setupWanted, setSetupWanted] = useState(false);
  const reloads = useRef(0);
  const shownLoad = useRef(0);
  const dbRef = useRef<CatalogDb | null>(null);
  const soonTimer = useRef<ReturnType<typeof setTimeout>>();

  const [lastLoad, setLastLoad] = useState<LoadFigure | null>(null);
  // Settles once the state set last is committed to the page.
  const committed = useRef<(() => void) | null>(null);
  useLayoutEffect(() => {
    committed.current?.();
    committed.current = null;
  }, [catalog]);

  // Answers whether the state was shown: a later load may have finished meanwhile, and its state is the newer one.
  const show = useCallback((count: number, next: CatalogState) => {
    if (count < shownLoad.current) return false;
    shownLoad.current = count;
    setCatalog(next);
    setDataVersion((version) => version + 1);
    return true;
  }, []);

  const noteLoad = useCallback((started: number, next: CatalogState) => {
    if (!perfModeOn()) return;
    const cells = next.tracks.reduce((sum, track) => sum + Object.keys(track.statusByPlatform).length, 0);
    setLastLoad({ ms: performance.now() - started, rows: next.tracks.length + cells + next.nameEntries.length });
  }, []);

  // A later load replaces the whole state at once: an open search must not
  // see the tracks without their sources meanwhile.
  const load = useCallback(async (handle: CatalogDb) => {
    const count = ++reloads.current;
    const started = performance.now();
    const next = await catalogStateOf(takeCatalogRead(handle), yieldToInterface);
    if (show(count, next)) noteLoad(started, next);
  }, [show, noteLoad]);

  // The first load shows the rows once their records and statuses are built;
  // the search sources and the name entries follow after the rows painted.
  const firstLoad = useCallback(async (handle: CatalogDb) => {
    const count = ++reloads.current;
    const started = performance.now();
    const staged = stagedCatalogState(takeCatalogRead(handle), yieldToInterface);
    const rows = await staged.rows;
    markStart('records-built');
    const rowsCommitted = new Promise<void>((resolve) => (committed.current = resolve));
    if (!show(count, rows)) return;
    await rowsCommitted;
    markStart('rows-committed');
    // From the commit: the frame that draws the rows, not one before it.
    await afterPaint();
    const indexes = await staged.indexes(yieldToInterface);
    markStart('indexes-built');
    // Only onto this load's own state: a newer one has its indexes already.
    if (shownLoad.current !== count) return;
    setCatalog((state) => withIndexes(state, indexes));
    noteLoad(started, { ...rows, nameEntries: indexes.nameEntries });
  }, [show, noteLoad]);

  useEffect(() => {
    let opened = false;
    // Until the first open succeeded, a stray rejection means the catalogue failed.
    const onRejection = (event: PromiseRejectionEvent) => {
      if (!opened) setOpenError(messageOf(event.reason));
    };
    window.addEventListener('unhandledrejection', onRejection);
    (async () => {
      const handle = await openCatalogDb();
      dbRef.current = handle;
      setDb(handle);
      // The board's starting set is written, where it is missing, beside the
      // first read rather than before it; a read that missed it is made again.
      const seeding = seedBoard(handle);
      await firstLoad(handle);
      if (await seeding) await load(handle);
      setHydrated(true);
      const [tracks, platforms] = await Promise.all([countRows(handle, 'tracks'), countRows(handle, 'platforms')]);
      setSetupWanted(needsFirstRunSetup(tracks, platforms));
      opened = true;
      window.removeEventListener('unhandledrejection', onRejection);
    })().catch((error: unknown) => setOpenError(messageOf(error)));
    return () => window.removeEventListener('unhandledrejection', onRejection);
  }, [firstLoad, load]);

  const reload = useCallback(async () => {
    const handle = dbRef.current;
    if (!handle) return;
    try {
      await load(handle);
    } catch (error) {
      flash(messageOf(error));
    }
  }, [load, flash]);

  const reloadSoon = useCallback(() => {
    clearTimeout(soonTimer.current);
    soonTimer.current = setTimeout(() => void reload(), RELOAD_PAUSE_MS);
  }, [reload]);

  useEffect(() => () => clearTimeout(soonTimer.current), []);

  return {
    db,
    openError,
    catalog,
    dataVersion,
    hydrated,
    setupWanted,
    reloadCount: () => reloads.current,
    reload,
    reloadSoon,
    updateCatalog: setCatalog,
    dismissSetup: () => setSetupWanted(false),
    lastLoad,
  };
}
