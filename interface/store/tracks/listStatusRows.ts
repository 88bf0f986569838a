// A catalogue track of a list is meant to have a status row for every platform of its list.
import type { CatalogDb } from '../db/catalogDb';
import { insertChunked } from '../db/insertChunked';
import { newId } from '../db/sql';

/**
 * Inserts not-marked rows for the given (track, platform) pairs that have none.
 * Rejects with the bridge's error; what the statements before the failing one wrote stays.
 */
export async function insertMissingStatusRows(
  db: CatalogDb,
  pairs: ReadonlyArray<readonly [trackId: string, platformId: string]>,
): Promise<void> {
  await insertChunked(
    db,
    'INSERT OR IGNORE INTO track_platform_status (id, track_id, platform_id, status) VALUES',
    "(?, ?, ?, 'not_marked')",
    3,
    pairs.map(([trackId, platformId]) => [newId(), trackId, platformId]),
  );
}

/**
 * Gives the track a not-marked row for each platform of the list it has no row for.
 * Rejects with the bridge's error; what the statements before the failing one wrote stays.
 */
export async function ensureListStatusRows(db: CatalogDb, trackId: string, listId: string): Promise<void> {
  const rows = await db.select('SELECT platform_id FROM list_platforms WHERE list_id = ? ORDER BY sort_order', [listId]);
  await insertMissingStatusRows(db, rows.map((row) => [trackId, String(row.platform_id)] as const));
}
