// Values of vocabularies, own text fields and checks (track_attributes).
import type { CatalogDb } from '../db/catalogDb';
import { insertChunked } from '../db/insertChunked';
import { chunks, placeholders } from '../db/sql';

/** Tracks per statement when a check is set on many. */
const CHECK_CHUNK = 300;

function grouped(rows: Array<Record<string, unknown>>, key: string): Record<string, string[]> {
  const map: Record<string, string[]> = {};
  for (const row of rows) (map[String(row[key])] ??= []).push(String(row.value));
  return map;
}

/** The track's values: attribute id → values in their order. Reads only; rejects with the bridge's error. */
export async function loadTrackAttributeValues(db: CatalogDb, trackId: string): Promise<Record<string, string[]>> {
  const rows = await db.select('SELECT list_id, value FROM track_attributes WHERE track_id = ? ORDER BY rowid', [trackId]);
  return grouped(rows, 'list_id');
}

/**
 * Replaces the track's values of one attribute, one statement per value in the given order.
 * Rejects with the bridge's error; what the statements before the failing one wrote stays.
 */
export async function setTrackAttributeValues(
  db: CatalogDb,
  trackId: string,
  attributeId: string,
  values: readonly string[],
): Promise<void> {
  await db.execute('DELETE FROM track_attributes WHERE track_id = ? AND list_id = ?', [trackId, attributeId]);
  for (const value of values) {
    await db.execute('INSERT OR IGNORE INTO track_attributes (track_id, list_id, value) VALUES (?, ?, ?)', [
      trackId,
      attributeId,
      value,
    ]);
  }
}

/**
 * Ticks or clears a check on many tracks, 300 tracks per statement.
 * Rejects with the bridge's error; what the statements before the failing one wrote stays.
 */
export async function setCheckOnTracks(
  db: CatalogDb,
  trackIds: readonly string[],
  attributeId: string,
  on: boolean,
): Promise<void> {
  for (const run of chunks(trackIds, CHECK_CHUNK)) {
    await db.execute(`DELETE FROM track_attributes WHERE list_id = ? AND track_id IN (${placeholders(run.length)})`, [
      attributeId,
      ...run,
    ]);
    if (on) {
      await insertChunked(
        db,
        'INSERT OR IGNORE INTO track_attributes (track_id, list_id, value) VALUES',
        "(?, ?, '1')",
        2,
        run.map((id) => [id, attributeId]),
      );
    }
  }
}

/** The ids of the tracks holding a value of the attribute. Reads only; rejects with the bridge's error. */
export async function tracksWithAttribute(db: CatalogDb, attributeId: string): Promise<string[]> {
  const rows = await db.select('SELECT DISTINCT track_id FROM track_attributes WHERE list_id = ?', [attributeId]);
  return rows.map((row) => String(row.track_id));
}

/** Removes every track's values of the attribute. Rejects with the bridge's error. */
export async function clearAttribute(db: CatalogDb, attributeId: string): Promise<void> {
  await db.execute('DELETE FROM track_attributes WHERE list_id = ?', [attributeId]);
}

/** Attribute id → its distinct values across the catalogue. Reads only; rejects with the bridge's error. */
export async function loadAttributeValues(db: CatalogDb): Promise<Record<string, string[]>> {
  const rows = await db.select('SELECT DISTINCT list_id, value FROM track_attributes ORDER BY list_id, value');
  return grouped(rows, 'list_id');
}
