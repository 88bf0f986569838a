// The status benchmark's page: fills the catalogue once, then times the two
// status writes users make on many cells at once, through the real host: the
// bulk "Set status…" on 5,000 tracks × 10 platforms that have no stored rows
// yet, and the commit of a 500-cell paint stroke.
import { applyBulkStatus, writePaintStroke, type PaintedCell, type StatusHooks } from '../../../interface/matrix/statusChanges';
import type { TrackStatus } from '../../../interface/store/catalog/catalogTypes';
import { openCatalogDb, type CatalogDb } from '../../../interface/store/db/catalogDb';
import { placeholders } from '../../../interface/store/db/sql';
import { runBenchPage } from '../../common/benchPage';

const ROUNDS = 5;
const BULK_TRACKS = 5_000;
const BULK_PLATFORMS = 10;
const PAINT_TRACKS = 50;

const median = (values: number[]) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

/** The gestures' hooks without a shell around them; a message means the write failed. */
function hooksOf(db: CatalogDb): StatusHooks {
  return {
    db,
    patchStatuses() {},
    toast(text) {
      throw new Error(`the write failed: ${text}`);
    },
    reload() {},
    scheduleUndo() {},
  };
}

/** A handle that adds up the time of each kind of statement (its text up to the first parenthesis). */
function timing(db: CatalogDb, spent: Map<string, number>): CatalogDb {
  const timed = async <T>(query: string, run: () => Promise<T>): Promise<T> => {
    const started = performance.now();
    try {
      return await run();
    } finally {
      const kind = query.split('(')[0].trim();
      spent.set(kind, (spent.get(kind) ?? 0) + performance.now() - started);
    }
  };
  return {
    ...db,
    select: (query, values) => timed(query, () => db.select(query, values)),
    execute: (query, values) => timed(query, () => db.execute(query, values)),
  };
}

async function idsOf(db: CatalogDb, query: string): Promise<string[]> {
  return (await db.select(query)).map((row) => String(row.id));
}

/** Removes the stored rows of the cells, as before any status was set on them (not timed). */
async function withoutRows(db: CatalogDb, platformIds: readonly string[]): Promise<void> {
  await db.execute(`DELETE FROM track_platform_status WHERE platform_id IN (${placeholders(platformIds.length)})`, [...platformIds]);
}

async function rowCount(db: CatalogDb, platformIds: readonly string[], status: TrackStatus): Promise<number> {
  const rows = await db.select(
    `SELECT COUNT(*) AS n FROM track_platform_status WHERE status = ? AND platform_id IN (${placeholders(platformIds.length)})`,
    [status, ...platformIds],
  );
  return Number(rows[0].n);
}

async function timed(write: () => Promise<boolean>): Promise<number> {
  const started = performance.now();
  if (!(await write())) throw new Error('the write answered that nothing was saved');
  return Math.round(performance.now() - started);
}

async function measure(): Promise<Record<string, unknown>> {
  const db = await openCatalogDb();
  const spent = new Map<string, number>();
  const hooks = hooksOf(timing(db, spent));
  const trackIds = await idsOf(db, `SELECT id FROM tracks ORDER BY id LIMIT ${BULK_TRACKS}`);
  const platformRows = await db.select(`SELECT id, name FROM platforms ORDER BY sort_order LIMIT ${BULK_PLATFORMS}`);
  const platforms = platformRows.map((row) => ({ id: String(row.id), name: String(row.name) }));
  const platformIds = platforms.map((platform) => platform.id);

  const bulkMs: number[] = [];
  for (let round = 0; round < ROUNDS; round += 1) {
    await withoutRows(db, platformIds);
    bulkMs.push(await timed(() => applyBulkStatus(hooks, trackIds, platforms, 'uploaded')));
  }
  const bulkStatements = [...spent].sort((a, b) => b[1] - a[1]).map(([query, ms]) => ({ query, ms: Math.round(ms / ROUNDS) }));
  spent.clear();
  const bulkRows = await rowCount(db, platformIds, 'uploaded');
  if (bulkRows !== trackIds.length * platformIds.length) throw new Error(`the bulk write left ${bulkRows} rows`);

  const painted: PaintedCell[] = trackIds.slice(0, PAINT_TRACKS).flatMap((trackId) => platformIds.map((platformId) => ({ trackId, platformId, old: 'not_marked' as TrackStatus })));
  const paintMs: number[] = [];
  for (let round = 0; round < ROUNDS; round += 1) {
    await withoutRows(db, platformIds);
    paintMs.push(await timed(() => writePaintStroke(hooks, painted, 'pending')));
  }
  const paintStatements = [...spent].sort((a, b) => b[1] - a[1]).map(([query, ms]) => ({ query, ms: Math.round(ms / ROUNDS) }));
  const paintRows = await rowCount(db, platformIds, 'pending');
  if (paintRows !== painted.length) throw new Error(`the paint stroke left ${paintRows} rows`);

  return {
    tracks: trackIds.length,
    platforms: platformIds.length,
    paintCells: painted.length,
    bulkMs,
    medianBulkMs: median(bulkMs),
    paintMs,
    medianPaintMs: median(paintMs),
    bulkStatements,
    paintStatements,
  };
}

runBenchPage(measure);
