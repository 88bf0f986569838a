// The last own edit of a track (touched_at): stamping, reading and restoring.
import type { CatalogDb } from '../db/catalogDb';
import { chunks, inJsonList, textOrNull } from '../db/sql';

/** Tracks per statement when saved times are written back: their pairs travel as one JSON value. */
const RESTORE_CHUNK = 5000;

/** Sets touched_at to now on the ids; nothing for none. Rejects with the bridge's error. */
export async function touchTracks(db: CatalogDb, ids: readonly string[]): Promise<void> {
  if (ids.length === 0) return;
  await db.execute(`UPDATE tracks SET touched_at = datetime('now') WHERE ${inJsonList('id')}`, [JSON.stringify(ids)]);
}

/** Runs a stamp of touched_at with a failure only written to the console: a stamp never fails the edit it marks. */
export async function stampQuietly(stamp: () => Promise<void>): Promise<void> {
  try {
    await stamp();
  } catch (error) {
    console.warn('stamping the last own edit', error);
  }
}

/** `touchTracks`, with a failure only written to the console. */
export async function stampTouched(db: CatalogDb, ids: readonly string[]): Promise<void> {
  await stampQuietly(() => touchTracks(db, ids));
}

/** The raw touched_at of each id that exists. Reads only; rejects with the bridge's error. */
export async function loadTouchedAt(
  db: CatalogDb,
  ids: readonly string[],
): Promise<Array<{ id: string; touchedAt: string | null }>> {
  if (ids.length === 0) return [];
  const rows = await db.select(`SELECT id, touched_at FROM tracks WHERE ${inJsonList('id')}`, [JSON.stringify(ids)]);
  return rows.map((row) => ({ id: String(row.id), touchedAt: textOrNull(row.touched_at) }));
}

/**
 * Id → the first known of touched_at, updated_at, added_at, created_at ("" when none).
 * Reads only; rejects with the bridge's error.
 */
export async function loadTouchedTimes(db: CatalogDb, ids: readonly string[]): Promise<Map<string, string>> {
  if (ids.length === 0) return new Map();
  const rows = await db.select(
    `SELECT id, COALESCE(touched_at, updated_at, added_at, created_at, '') AS at FROM tracks WHERE ${inJsonList('id')}`,
    [JSON.stringify(ids)],
  );
  return new Map(rows.map((row) => [String(row.id), String(row.at)]));
}

/**
 * Writes saved times back, whatever their values: one statement per 5,000 tracks.
 * Rejects with the bridge's error; what the statements before the failing one wrote stays.
 */
export async function restoreTouchedAt(
  db: CatalogDb,
  saved: ReadonlyArray<{ id: string; touchedAt: string | null }>,
): Promise<void> {
  for (const run of chunks(saved, RESTORE_CHUNK)) {
    await db.execute("UPDATE tracks SET touched_at = s.value ->> 1 FROM json_each(?) AS s WHERE tracks.id = s.value ->> 0", [
      JSON.stringify(run.map(({ id, touchedAt }) => [id, touchedAt])),
    ]);
  }
}

/** The track's raw touched_at; null when unset or when there is no such track. Reads only; rejects with the bridge's error. */
export async function loadTrackTouchedAt(db: CatalogDb, id: string): Promise<string | null> {
  const rows = await db.select('SELECT touched_at FROM tracks WHERE id = ?', [id]);
  return rows.length > 0 ? textOrNull(rows[0].touched_at) : null;
}

/** Sets the track's touched_at to the value given. Rejects with the bridge's error. */
export async function setTouchedAt(db: CatalogDb, id: string, value: string | null): Promise<void> {
  await db.execute('UPDATE tracks SET touched_at = ? WHERE id = ?', [value, id]);
}
