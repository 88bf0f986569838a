// Platform statuses of tracks: writes, reads and the undo of a change.
import type { CatalogDb } from '../db/catalogDb';
import { statusOf, type StatusCell, type TrackStatus } from '../catalog/catalogTypes';
import { chunks, newId, placeholders } from '../db/sql';
import { insertMissingStatusRows } from './listStatusRows';
import { restoreTouchedAt, stampTouched, touchTracks } from './touched';
import { recordUsageEvent } from '../../usage/usageEvent';

/** The key of a (track, platform) or (platform, status) pair in maps. */
export function cellKey(a: string, b: string): string {
  return `${a}\u0000${b}`;
}

async function insertMissingCell(db: CatalogDb, trackId: string, platformId: string): Promise<void> {
  await db.execute(
    "INSERT OR IGNORE INTO track_platform_status (id, track_id, platform_id, status) VALUES (?, ?, ?, 'not_marked')",
    [newId(), trackId, platformId],
  );
}

/**
 * Sets one cell, stamping the track when the status really changes.
 * Rejects with the bridge's error; what the statements before the failing one wrote stays.
 */
export async function setTrackStatus(db: CatalogDb, trackId: string, platformId: string, status: TrackStatus): Promise<void> {
  recordUsageEvent('status_set');
  const old = await loadStatusOf(db, [trackId], platformId);
  await insertMissingCell(db, trackId, platformId);
  await db.execute(
    "UPDATE track_platform_status SET status = ?, updated_at = datetime('now') WHERE track_id = ? AND platform_id = ?",
    [status, trackId, platformId],
  );
  if (old.get(trackId) !== status) await stampTouched(db, [trackId]);
}

/** Track ids per update statement, well below the limit on bound values. */
const UPDATE_CHUNK = 5000;

/**
 * One platform, many tracks: the cells missing get a row (many per statement), then one update per 5,000 tracks.
 * Rejects with the bridge's error; what the statements before the failing one wrote stays.
 */
export async function writeStatusOnTracks(
  db: CatalogDb,
  trackIds: readonly string[],
  platformId: string,
  status: TrackStatus,
): Promise<void> {
  if (trackIds.length === 0) return;
  await insertMissingStatusRows(db, trackIds.map((trackId) => [trackId, platformId] as const));
  for (const run of chunks(trackIds, UPDATE_CHUNK)) {
    await db.execute(
      `UPDATE track_platform_status SET status = ?, updated_at = datetime('now') WHERE platform_id = ? AND track_id IN (${placeholders(run.length)})`,
      [status, platformId, ...run],
    );
  }
}

/**
 * Sets one platform's status on many tracks, stamping those whose status changed.
 * Rejects with the bridge's error; what the statements before the failing one wrote stays.
 */
export async function setStatusOnTracks(
  db: CatalogDb,
  trackIds: readonly string[],
  platformId: string,
  status: TrackStatus,
): Promise<void> {
  const old = await loadStatusOf(db, trackIds, platformId);
  await writeStatusOnTracks(db, trackIds, platformId, status);
  await stampTouched(db, trackIds.filter((id) => old.get(id) !== status));
}

/**
 * Track id → its status on the platform; not marked where there is no row.
 * Reads only; rejects with the bridge's error.
 */
export async function loadStatusOf(
  db: CatalogDb,
  trackIds: readonly string[],
  platformId: string,
): Promise<Map<string, TrackStatus>> {
  const statuses = new Map<string, TrackStatus>(trackIds.map((id) => [id, 'not_marked']));
  if (trackIds.length === 0) return statuses;
  for (const run of chunks(trackIds, UPDATE_CHUNK)) {
    const rows = await db.select(
      `SELECT track_id, status FROM track_platform_status WHERE platform_id = ? AND track_id IN (${placeholders(run.length)})`,
      [platformId, ...run],
    );
    for (const row of rows) statuses.set(String(row.track_id), statusOf(row.status));
  }
  return statuses;
}

/**
 * One cell per (track, platform), tracks outer, with the track's raw touched_at.
 * Reads only; rejects with the bridge's error.
 */
export async function loadStatusCells(
  db: CatalogDb,
  trackIds: readonly string[],
  platformIds: readonly string[],
): Promise<StatusCell[]> {
  if (trackIds.length === 0 || platformIds.length === 0) return [];
  const [statusRows, touchedRows] = await Promise.all([
    db.select(
      `SELECT track_id, platform_id, status FROM track_platform_status WHERE track_id IN (${placeholders(trackIds.length)}) AND platform_id IN (${placeholders(platformIds.length)})`,
      [...trackIds, ...platformIds],
    ),
    db.select(`SELECT id, touched_at FROM tracks WHERE id IN (${placeholders(trackIds.length)})`, [...trackIds]),
  ]);
  const statuses = new Map(statusRows.map((row) => [cellKey(String(row.track_id), String(row.platform_id)), statusOf(row.status)]));
  const touched = new Map(touchedRows.map((row) => [String(row.id), (row.touched_at as string | null) ?? null]));
  return trackIds.flatMap((trackId) =>
    platformIds.map((platformId) => ({
      trackId,
      platformId,
      status: statuses.get(cellKey(trackId, platformId)) ?? 'not_marked',
      touchedAt: touched.get(trackId) ?? null,
    })),
  );
}

/**
 * The undo of a status change: statuses back, then saved times back, stamping cells saved without one.
 * Rejects with the bridge's error; what the statements before the failing one wrote stays.
 */
export async function restoreStatusCells(db: CatalogDb, cells: readonly StatusCell[]): Promise<void> {
  const groups = new Map<string, { platformId: string; status: TrackStatus; trackIds: string[] }>();
  for (const cell of cells) {
    const key = cellKey(cell.platformId, cell.status);
    const group = groups.get(key) ?? { platformId: cell.platformId, status: cell.status, trackIds: [] };
    group.trackIds.push(cell.trackId);
    groups.set(key, group);
  }
  const toStamp = new Set<string>();
  for (const group of groups.values()) {
    const untimed = cells
      .filter((cell) => !('touchedAt' in cell) && cell.platformId === group.platformId && cell.status === group.status)
      .map((cell) => cell.trackId);
    if (untimed.length === 0) continue;
    const current = await loadStatusOf(db, untimed, group.platformId);
    for (const id of untimed) if (current.get(id) !== group.status) toStamp.add(id);
  }
  for (const group of groups.values()) await writeStatusOnTracks(db, group.trackIds, group.platformId, group.status);
  const saved = new Map<string, string | null>();
  for (const cell of cells) if ('touchedAt' in cell) saved.set(cell.trackId, cell.touchedAt ?? null);
  await restoreTouchedAt(db, [...saved].map(([id, touchedAt]) => ({ id, touchedAt })));
  await touchTracks(db, [...toStamp]);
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
