// Tags: stored trimmed and lower-case, one row per name whatever its case.
import type { CatalogDb } from '../db/catalogDb';
import { newId } from '../db/sql';

/** The stored form of a tag name. */
export function tagKey(name: string): string {
  return name.trim().toLowerCase();
}

/**
 * Links a tag to a track, making the tag when no tag of that name exists. Blank names do nothing.
 * Rejects with the bridge's error; what the statements before the failing one wrote stays.
 */
export async function linkTag(db: CatalogDb, trackId: string, name: string): Promise<void> {
  const key = tagKey(name);
  if (key === '') return;
  const found = await db.select('SELECT id FROM tags WHERE name = ? COLLATE NOCASE', [key]);
  let tagId: string;
  if (found.length > 0) {
    tagId = String(found[0].id);
  } else {
    tagId = newId();
    await db.execute('INSERT INTO tags (id, name) VALUES (?, ?)', [tagId, key]);
  }
  await db.execute('INSERT OR IGNORE INTO track_tags (track_id, tag_id) VALUES (?, ?)', [trackId, tagId]);
}

/**
 * Replaces the track's tags by `names`.
 * Rejects with the bridge's error; what the statements before the failing one wrote stays.
 */
export async function saveTrackTags(db: CatalogDb, trackId: string, names: readonly string[]): Promise<void> {
  await db.execute('DELETE FROM track_tags WHERE track_id = ?', [trackId]);
  for (const name of names) await linkTag(db, trackId, name);
}

/** The track's tag names in name order. Reads only; rejects with the bridge's error. */
export async function loadTrackTags(db: CatalogDb, trackId: string): Promise<string[]> {
  const rows = await db.select(
    'SELECT t.name FROM track_tags tt JOIN tags t ON t.id = tt.tag_id WHERE tt.track_id = ? ORDER BY t.name',
    [trackId],
  );
  return rows.map((row) => String(row.name));
}

/** Every link of a track to a tag, by tag name. Reads only; rejects with the bridge's error. */
export async function loadAllTrackTags(db: CatalogDb): Promise<Array<{ trackId: string; tag: string }>> {
  const rows = await db.select('SELECT tt.track_id, t.name FROM track_tags tt JOIN tags t ON t.id = tt.tag_id');
  return rows.map((row) => ({ trackId: String(row.track_id), tag: String(row.name) }));
}

/** Every tag name in name order. Reads only; rejects with the bridge's error. */
export async function loadTagNames(db: CatalogDb): Promise<string[]> {
  const rows = await db.select('SELECT name FROM tags ORDER BY name');
  return rows.map((row) => String(row.name));
}
