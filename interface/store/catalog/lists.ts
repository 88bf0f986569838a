// Catalogue lists and the ordered platforms each list shows.
import type { CatalogDb } from '../db/catalogDb';
import { insertMissingStatusRows } from '../tracks/listStatusRows';
import { flag, newId } from '../db/sql';
import { deleteTrackRows, trackIdsOfList } from '../tracks/tracks';

/** Inserts a list after the last one; answers its id. Rejects with the bridge's error. */
export async function createList(db: CatalogDb, name: string, color: string | null): Promise<string> {
  const id = newId();
  await db.execute(
    'INSERT INTO lists (id, name, sort_order, color) VALUES (?, ?, (SELECT COALESCE(MAX(sort_order), 0) + 1 FROM lists), ?)',
    [id, name, color],
  );
  return id;
}

/** Renames a list. Rejects with the bridge's error. */
export async function renameList(db: CatalogDb, id: string, name: string): Promise<void> {
  await db.execute('UPDATE lists SET name = ? WHERE id = ?', [name, id]);
}

/** Sets a list's colour, null for none. Rejects with the bridge's error. */
export async function setListColor(db: CatalogDb, id: string, color: string | null): Promise<void> {
  await db.execute('UPDATE lists SET color = ? WHERE id = ?', [color, id]);
}

/** Archives a list, or brings it back. Rejects with the bridge's error. */
export async function setListArchived(db: CatalogDb, id: string, archived: boolean): Promise<void> {
  await db.execute('UPDATE lists SET archived = ? WHERE id = ?', [flag(archived), id]);
}

/**
 * Numbers the lists 1, 2, 3 … in the given order.
 * Rejects with the bridge's error; what the statements before the failing one wrote stays.
 */
export async function saveListOrder(db: CatalogDb, ids: readonly string[]): Promise<void> {
  for (const [at, id] of ids.entries()) await db.execute('UPDATE lists SET sort_order = ? WHERE id = ?', [at + 1, id]);
}

/**
 * Deletes a list with all its tracks and their rows, then its platform rows, then the list.
 * Rejects with the bridge's error; what the statements before the failing one wrote stays.
 */
export async function deleteList(db: CatalogDb, id: string): Promise<void> {
  await deleteTrackRows(db, await trackIdsOfList(db, id));
  await db.execute('DELETE FROM list_platforms WHERE list_id = ?', [id]);
  await db.execute('DELETE FROM lists WHERE id = ?', [id]);
}

/** The list's platform ids in the list's order. Reads only; rejects with the bridge's error. */
export async function loadListPlatformIds(db: CatalogDb, listId: string): Promise<string[]> {
  const rows = await db.select('SELECT platform_id FROM list_platforms WHERE list_id = ? ORDER BY sort_order, rowid', [listId]);
  return rows.map((row) => String(row.platform_id));
}

/**
 * Makes the list show exactly `platformIds` in that order. A platform added
 * gives every catalogue-stage track of the list a not-marked row for it.
 * Rejects with the bridge's error; what the statements before the failing one wrote stays.
 */
export async function setListPlatforms(db: CatalogDb, listId: string, platformIds: readonly string[]): Promise<void> {
  const current = await loadListPlatformIds(db, listId);
  const wanted = new Set(platformIds);
  for (const removed of current.filter((id) => !wanted.has(id))) {
    await db.execute('DELETE FROM list_platforms WHERE list_id = ? AND platform_id = ?', [listId, removed]);
  }
  const kept = new Set(current);
  for (const [position, platformId] of platformIds.entries()) {
    if (kept.has(platformId)) {
      await db.execute('UPDATE list_platforms SET sort_order = ? WHERE list_id = ? AND platform_id = ?', [
        position,
        listId,
        platformId,
      ]);
      continue;
    }
    await db.execute('INSERT OR IGNORE INTO list_platforms (list_id, platform_id, sort_order) VALUES (?, ?, ?)', [
      listId,
      platformId,
      position,
    ]);
    const tracks = await db.select("SELECT id FROM tracks WHERE list_id = ? AND stage = 'catalog'", [listId]);
    await insertMissingStatusRows(db, tracks.map((row) => [String(row.id), platformId] as const));
  }
}
