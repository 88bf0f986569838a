// Platform statuses of tracks: writes, reads and the undo of a change.
import type { CatalogDb } from '../db/catalogDb';
import { statusOf, type StatusCell, type TrackStatus } from '../catalog/catalogTypes';
import { chunks, inJsonList, NEW_ID_SQL } from '../db/sql';
import { executeTogether, type Statement } from '../db/together';
import { loadTouchedAt, restoreTouchedAt } from './touched';
import { recordUsageEvent } from '../../shell/usageEvent';

/** The key of a (track, platform) or (platform, status) pair in maps. */
export function cellKey(a: string, b: string): string {
  return `${a}\u0000${b}`;
}

/**
 * Sets one cell, stamping the track when the status really changes.
 * Rejects with the bridge's error; then neither the stamp nor the status is written.
 */
export async function setTrackStatus(db: CatalogDb, trackId: string, platformId: string, status: TrackStatus): Promise<void> {
  recordUsageEvent('status_set');
  await setStatusOnTracks(db, [trackId], [platformId], status);
}

/** Tracks per statement of the set writes: each list travels as one JSON value. */
export const TRACKS_PER_STATEMENT = 5000;

/**
 * Every track × platform given gets `status` (a row is made where missing, an
 * existing row gets a new updated_at), one statement per 5,000 tracks.
 */
function statusWrites(trackIds: readonly string[], platformIds: readonly string[], status: TrackStatus): Statement[] {
  // Rows made in key order land next to each other in the pair indexes.
  const platformList = JSON.stringify([...platformIds].sort());
  return chunks([...trackIds].sort(), TRACKS_PER_STATEMENT).map((run) => ({
    // WHERE true: without it SQLite would read ON CONFLICT as the join's ON.
    sql:
      `INSERT INTO track_platform_status (id, track_id, platform_id, status) SELECT ${NEW_ID_SQL}, t.value, p.value, ? ` +
      'FROM json_each(?) AS t, json_each(?) AS p WHERE true ' +
      "ON CONFLICT (track_id, platform_id) DO UPDATE SET status = excluded.status, updated_at = datetime('now')",
    values: [status, JSON.stringify(run), platformList],
  }));
}

/**
 * Stamps the tracks given whose status on one of the platforms is not yet
 * `status` (a missing row counts as not marked), one statement per 5,000 tracks.
 */
function stampsOfChangingTracks(trackIds: readonly string[], platformIds: readonly string[], status: TrackStatus): Statement[] {
  return chunks(trackIds, TRACKS_PER_STATEMENT).map((run) => ({
    sql:
      `UPDATE tracks SET touched_at = datetime('now') WHERE ${inJsonList('id')} AND EXISTS (` +
      'SELECT 1 FROM json_each(?) AS p LEFT JOIN track_platform_status AS s ON s.track_id = tracks.id AND s.platform_id = p.value ' +
      "WHERE COALESCE(s.status, 'not_marked') <> ?)",
    values: [JSON.stringify(run), JSON.stringify(platformIds), status],
  }));
}

/**
 * Sets `status` on every track × platform given, stamping the tracks whose
 * status changes; all of it in one transaction, so a failed write leaves no stamp.
 * Rejects with the bridge's error; then nothing is written.
 */
export async function setStatusOnTracks(
  db: CatalogDb,
  trackIds: readonly string[],
  platformIds: readonly string[],
  status: TrackStatus,
): Promise<void> {
  if (trackIds.length === 0 || platformIds.length === 0) return;
  // The stamps read the statuses before any of them is written.
  await executeTogether(db, [...stampsOfChangingTracks(trackIds, platformIds, status), ...statusWrites(trackIds, platformIds, status)]);
}

/** Cells as few tracks × platforms blocks: tracks with the same platforms share one, in first-seen order. */
export function cellBlocks(cells: ReadonlyArray<{ trackId: string; platformId: string }>): Array<{ trackIds: string[]; platformIds: string[] }> {
  const platformsOf = new Map<string, Set<string>>();
  for (const { trackId, platformId } of cells) {
    const platforms = platformsOf.get(trackId) ?? new Set<string>();
    platforms.add(platformId);
    platformsOf.set(trackId, platforms);
  }
  const blocks = new Map<string, { trackIds: string[]; platformIds: string[] }>();
  for (const [trackId, platforms] of platformsOf) {
    const platformIds = [...platforms].sort();
    const key = platformIds.join('\u0000');
    const block = blocks.get(key) ?? { trackIds: [], platformIds };
    block.trackIds.push(trackId);
    blocks.set(key, block);
  }
  return [...blocks.values()];
}

/**
 * One cell per (track, platform), tracks outer, with the track's raw touched_at;
 * two reads whatever the counts, only stored rows crossing the bridge.
 * Reads only; rejects with the bridge's error.
 */
export async function loadStatusCells(
  db: CatalogDb,
  trackIds: readonly string[],
  platformIds: readonly string[],
): Promise<StatusCell[]> {
  if (trackIds.length === 0 || platformIds.length === 0) return [];
  const [statusRows, touched] = await Promise.all([
    db.select(
      `SELECT track_id, platform_id, status FROM track_platform_status WHERE ${inJsonList('track_id')} AND ${inJsonList('platform_id')}`,
      [JSON.stringify(trackIds), JSON.stringify(platformIds)],
    ),
    loadTouchedAt(db, trackIds),
  ]);
  const statuses = new Map(statusRows.map((row) => [cellKey(String(row.track_id), String(row.platform_id)), statusOf(row.status)]));
  const touchedOf = new Map(touched.map((row) => [row.id, row.touchedAt]));
  return trackIds.flatMap((trackId) =>
    platformIds.map((platformId) => ({
      trackId,
      platformId,
      status: statuses.get(cellKey(trackId, platformId)) ?? 'not_marked',
      touchedAt: touchedOf.get(trackId) ?? null,
    })),
  );
}

/**
 * The undo of a status change: saved times back first, then the statuses, a
 * few statements per status (cells as `cellBlocks`); tracks of cells saved
 * without a time are stamped where their status really changes back.
 * Rejects with the bridge's error; what the statements before the failing one wrote stays.
 */
export async function restoreStatusCells(db: CatalogDb, cells: readonly StatusCell[]): Promise<void> {
  const saved = new Map<string, string | null>();
  for (const cell of cells) if ('touchedAt' in cell) saved.set(cell.trackId, cell.touchedAt ?? null);
  await restoreTouchedAt(db, [...saved].map(([id, touchedAt]) => ({ id, touchedAt })));
  const byStatus = new Map<string, { status: TrackStatus; timed: boolean; cells: StatusCell[] }>();
  for (const cell of cells) {
    const timed = 'touchedAt' in cell;
    const key = cellKey(cell.status, String(timed));
    const group = byStatus.get(key) ?? { status: cell.status, timed, cells: [] };
    group.cells.push(cell);
    byStatus.set(key, group);
  }
  for (const { status, timed, cells: grouped } of byStatus.values()) {
    for (const block of cellBlocks(grouped)) {
      if (timed) await executeTogether(db, statusWrites(block.trackIds, block.platformIds, status));
      else await setStatusOnTracks(db, block.trackIds, block.platformIds, status);
    }
  }
}

/**
 * The track's existing status rows, in group order, then platform order.
 * Reads only; rejects with the bridge's error.
 */
export async function loadTrackStatuses(
  db: CatalogDb,
  trackId: string,
): Promise<Array<{ platformId: string; platformName: string; status: TrackStatus; nameOnPlatform: string | null }>> {
  const rows = await db.select(
    'SELECT s.platform_id, p.name, s.status, s.name_on_platform FROM track_platform_status s ' +
      'JOIN platforms p ON p.id = s.platform_id LEFT JOIN platform_groups g ON g.id = p.group_id ' +
      'WHERE s.track_id = ? ORDER BY g.sort_order, p.sort_order',
    [trackId],
  );
  return rows.map((row) => ({
    platformId: String(row.platform_id),
    platformName: String(row.name),
    status: statusOf(row.status),
    nameOnPlatform: (row.name_on_platform as string | null) ?? null,
  }));
}
