// Snapshots of one track with all its child rows, their difference, and
// bringing a track back to one of them column by column and row by row.
import type { CatalogDb } from '../db/catalogDb';
import type { Row, SqlValue } from '../db/sqlValues';
import { applyFolderMoves, folderMoveCount } from '../files/placesMoveLog';
import { childTablesOf, quoted } from './snapshots';

export interface SnapshotPart {
  table: string;
  /** The column that refers to the track. */
  column: string;
  /** The columns that identify a row: the primary key in key order, or all columns. */
  key: string[];
  rows: Row[];
}

export interface TrackSnapshot {
  trackId: string;
  track: Row | null;
  parts: SnapshotPart[];
  /** The folder-move log position when taken. */
  movesAt: number;
}

export interface SnapshotChange {
  columns: string[];
  tables: string[];
}

export interface SnapshotPair {
  before: TrackSnapshot;
  after: TrackSnapshot;
  change: SnapshotChange;
}

type PartShape = Omit<SnapshotPart, 'rows'>;

/** Times that move with every save and never count as a difference. */
const STAMP_COLUMNS = new Set(['updated_at', 'touched_at']);

const shapesByHandle = new WeakMap<CatalogDb, Promise<PartShape[]>>();

async function readPartShapes(db: CatalogDb): Promise<PartShape[]> {
  const shapes: PartShape[] = [];
  for (const { table, column } of await childTablesOf(db, 'tracks')) {
    const columns = await db.select<{ name: string; pk: number }>(
      'SELECT name, pk FROM pragma_table_info(?) ORDER BY cid',
      [table],
    );
    const keyed = columns.filter((info) => info.pk > 0).sort((a, b) => a.pk - b.pk);
    shapes.push({ table, column, key: (keyed.length > 0 ? keyed : columns).map((info) => info.name) });
  }
  return shapes;
}

/** The child tables of tracks with their keys, read once per handle; a failed read is tried again next time. */
function partShapes(db: CatalogDb): Promise<PartShape[]> {
  let shapes = shapesByHandle.get(db);
  if (!shapes) {
    shapes = readPartShapes(db);
    shapesByHandle.set(db, shapes);
    shapes.catch(() => shapesByHandle.delete(db));
  }
  return shapes;
}

/** The track's row and every child row, with the folder-move position now. Rejects with the bridge's error. */
export async function snapshotTrack(db: CatalogDb, trackId: string): Promise<TrackSnapshot> {
  const movesAt = folderMoveCount();
  const shapes = await partShapes(db);
  const [track = null] = await db.select('SELECT * FROM tracks WHERE id = ?', [trackId]);
  const parts: SnapshotPart[] = [];
  for (const shape of shapes) {
    const rows = await db.select(`SELECT * FROM ${quoted(shape.table)} WHERE ${quoted(shape.column)} = ?`, [trackId]);
    parts.push({ ...shape, rows });
  }
  return { trackId, track, parts, movesAt };
}

/** One snapshot per id; null where taking it failed. */
export async function snapshotTrackList(db: CatalogDb, ids: readonly string[]): Promise<Array<TrackSnapshot | null>> {
  const snapshots: Array<TrackSnapshot | null> = [];
  for (const id of ids) snapshots.push(await snapshotTrack(db, id).catch(() => null));
  return snapshots;
}

function sameValue(a: unknown, b: unknown): boolean {
  return JSON.stringify(a ?? null) === JSON.stringify(b ?? null);
}

/** A row's columns other than the time stamps, sorted by name, with their values. */
function fingerprint(row: Row | undefined): string | undefined {
  if (!row) return undefined;
  const names = Object.keys(row)
    .filter((name) => !STAMP_COLUMNS.has(name))
    .sort();
  return JSON.stringify(names.map((name) => [name, row[name] ?? null]));
}

function rowsOf(snapshot: TrackSnapshot, table: string): Row[] {
  return snapshot.parts.find((part) => part.table === table)?.rows ?? [];
}

/** What differs between two snapshots of one track, time stamps aside; null when nothing does. */
export function diffTrackSnapshots(before: TrackSnapshot, after: TrackSnapshot): SnapshotChange | null {
  const columns =
    before.track && after.track
      ? Object.keys(after.track).filter(
          (name) => !STAMP_COLUMNS.has(name) && !sameValue(after.track![name], before.track![name]),
        )
      : [];
  const sortedPrints = (rows: Row[]) => JSON.stringify(rows.map((row) => fingerprint(row)!).sort());
  const tables = after.parts
    .filter((part) => sortedPrints(part.rows) !== sortedPrints(rowsOf(before, part.table)))
    .map((part) => part.table);
  return columns.length === 0 && tables.length === 0 ? null : { columns, tables };
}

/**
 * For each saved snapshot (nulls skipped), a snapshot of the track now and
 * the difference; tracks that did not change, or whose snapshot fails now,
 * are left out.
 */
export async function diffSnapshotsNow(
  db: CatalogDb,
  saved: ReadonlyArray<TrackSnapshot | null>,
): Promise<SnapshotPair[]> {
  const pairs: SnapshotPair[] = [];
  for (const before of saved) {
    if (!before) continue;
    const after = await snapshotTrack(db, before.trackId).catch(() => null);
    const change = after && diffTrackSnapshots(before, after);
    if (after && change) pairs.push({ before, after, change });
  }
  return pairs;
}

function movedRow(row: Row, position: number): Row {
  return Object.fromEntries(
    Object.entries(row).map(([name, value]) => [name, typeof value === 'string' ? applyFolderMoves(value, position) : value]),
  );
}

/** The snapshot with every text passed through the folder moves logged since `position`. */
function followMoves(snapshot: TrackSnapshot, position: number): TrackSnapshot {
  return {
    ...snapshot,
    track: snapshot.track && movedRow(snapshot.track, position),
    parts: snapshot.parts.map((part) => ({ ...part, rows: part.rows.map((row) => movedRow(row, position)) })),
  };
}

async function deleteRow(db: CatalogDb, part: SnapshotPart, row: Row): Promise<void> {
  await db.execute(
    `DELETE FROM ${quoted(part.table)} WHERE ${part.key.map((name) => `${quoted(name)} IS ?`).join(' AND ')}`,
    part.key.map((name) => (row[name] ?? null) as SqlValue),
  );
}

async function writeRow(db: CatalogDb, table: string, row: Row): Promise<void> {
  const names = Object.keys(row);
  await db.execute(
    `INSERT OR REPLACE INTO ${quoted(table)} (${names.map(quoted).join(', ')}) VALUES (${names.map(() => '?').join(', ')})`,
    names.map((name) => row[name] as SqlValue),
  );
}

function byKey(part: SnapshotPart, rows: Row[]): Map<string, Row> {
  return new Map(rows.map((row) => [JSON.stringify(part.key.map((name) => row[name] ?? null)), row]));
}

/**
 * Brings the track back to `target`, `other` being the state the step
 * produced. With `onlyUnchanged`, columns and rows the user changed since the
 * step are left as they are now. Statements run one by one; a failure rejects
 * and leaves the earlier ones applied. A track that no longer exists is left
 * alone.
 */
export async function applyTrackSnapshot(
  db: CatalogDb,
  targetAsTaken: TrackSnapshot,
  otherAsTaken: TrackSnapshot,
  change: SnapshotChange,
  { onlyUnchanged = false }: { onlyUnchanged?: boolean } = {},
): Promise<void> {
  const position = Math.max(targetAsTaken.movesAt, otherAsTaken.movesAt);
  const moved = position < folderMoveCount();
  const target = moved ? followMoves(targetAsTaken, position) : targetAsTaken;
  const other = moved ? followMoves(otherAsTaken, position) : otherAsTaken;
  const trackId = target.trackId;

  const current = onlyUnchanged ? await snapshotTrack(db, trackId) : null;
  const exists = current
    ? current.track !== null
    : (await db.select('SELECT 1 AS here FROM tracks WHERE id = ?', [trackId])).length > 0;
  if (!exists) return;

  const targetRow = target.track;
  const columns = targetRow
    ? change.columns.filter(
        (name) => Object.hasOwn(targetRow, name) && (!current || sameValue(current.track![name], other.track?.[name])),
      )
    : [];
  const tables = change.tables.filter((table) => target.parts.some((part) => part.table === table));
  const writes = [...columns];
  if (
    targetRow &&
    Object.hasOwn(targetRow, 'touched_at') &&
    (columns.length > 0 || tables.length > 0) &&
    (!current || sameValue(current.track!.touched_at, other.track?.touched_at))
  ) {
    writes.push('touched_at');
  }
  if (targetRow && columns.length > 0 && Object.hasOwn(targetRow, 'updated_at')) writes.push('updated_at');
  if (targetRow && writes.length > 0) {
    await db.execute(`UPDATE tracks SET ${writes.map((name) => `${quoted(name)} = ?`).join(', ')} WHERE id = ?`, [
      ...writes.map((name) => targetRow[name] as SqlValue),
      trackId,
    ]);
  }

  for (const table of tables) {
    const part = target.parts.find((candidate) => candidate.table === table)!;
    const otherRows = rowsOf(other, table);
    if (!current) {
      const targetPrints = new Set(part.rows.map(fingerprint));
      const otherPrints = new Set(otherRows.map(fingerprint));
      for (const row of otherRows) if (!targetPrints.has(fingerprint(row))) await deleteRow(db, part, row);
      for (const row of part.rows) if (!otherPrints.has(fingerprint(row))) await writeRow(db, table, row);
      continue;
    }
    const targetByKey = byKey(part, part.rows);
    const otherByKey = byKey(part, otherRows);
    const currentByKey = byKey(part, rowsOf(current, table));
    for (const key of new Set([...otherByKey.keys(), ...targetByKey.keys()])) {
      const wanted = targetByKey.get(key);
      const left = otherByKey.get(key);
      if (fingerprint(wanted) === fingerprint(left)) continue;
      if (fingerprint(currentByKey.get(key)) !== fingerprint(left)) continue;
      if (wanted) await writeRow(db, table, wanted);
      else await deleteRow(db, part, left!);
    }
  }
}

/**
 * Undo brings each pair back to `before`, redo to `after`, in the pairs' order.
 * Rejects with the bridge's error; what the statements before the failing one wrote stays.
 */
export async function applySnapshotPairs(db: CatalogDb, pairs: readonly SnapshotPair[], undo: boolean): Promise<void> {
  for (const { before, after, change } of pairs) {
    if (undo) await applyTrackSnapshot(db, before, after, change);
    else await applyTrackSnapshot(db, after, before, change);
  }
}

/**
 * Stamps touched_at on the pairs' tracks in one statement and writes the
 * stored times into each pair's `after` row, so a later undo or redo compares
 * and restores the right time. Rejects with the bridge's error.
 */
export async function touchAfterSnapshots(db: CatalogDb, pairs: readonly SnapshotPair[]): Promise<void> {
  if (pairs.length === 0) return;
  const ids = JSON.stringify([...new Set(pairs.map((pair) => pair.after.trackId))]);
  await db.execute(
    "UPDATE tracks SET touched_at = datetime('now') WHERE id IN (SELECT value FROM json_each(?))",
    [ids],
  );
  const rows = await db.select<{ id: string; touched_at: string | null }>(
    'SELECT id, touched_at FROM tracks WHERE id IN (SELECT value FROM json_each(?))',
    [ids],
  );
  const stamps = new Map(rows.map((row) => [row.id, row.touched_at]));
  for (const { after } of pairs) {
    if (after.track && stamps.has(after.trackId)) after.track.touched_at = stamps.get(after.trackId);
  }
}
