// The user's music folders (table places). The window keeps its own copy of
// the last read list; moving a folder is written to the folder-move log.
import type { CatalogDb } from '../db/catalogDb';
import { newId, textOrNull } from '../db/sql';
import { recordFolderMove } from './placesMoveLog';

export interface MusicFolder {
  id: string;
  path: string;
  volumeUuid: string | null;
  volumeName: string | null;
  volumeRoot: string | null;
  addedAt: string;
  backupOf: string | null;
}

let placesCopy: MusicFolder[] = [];

function musicFolderOf(row: Record<string, unknown>): MusicFolder {
  return {
    id: String(row.id),
    path: String(row.path),
    volumeUuid: textOrNull(row.volume_uuid),
    volumeName: textOrNull(row.volume_name),
    volumeRoot: textOrNull(row.volume_root),
    addedAt: String(row.added_at),
    backupOf: textOrNull(row.backup_of),
  };
}

/** The music folders by sort order, then time added; kept as the window's copy. Rejects with the bridge's error. */
export async function loadPlaces(db: CatalogDb): Promise<MusicFolder[]> {
  const rows = await db.select(
    'SELECT id, path, volume_uuid, volume_name, volume_root, added_at, backup_of FROM places ORDER BY sort_order, added_at',
  );
  placesCopy = rows.map(musicFolderOf);
  return placesCopy.map((place) => ({ ...place }));
}

/** A copy of the list `loadPlaces` read last, without a query. */
export function cachedPlaces(): MusicFolder[] {
  return placesCopy.map((place) => ({ ...place }));
}

export interface PlaceLocation {
  path: string;
  volumeUuid: string | null;
  volumeName: string | null;
  volumeRoot: string | null;
}

/**
 * The id of the place with exactly this path, else of a new one placed after
 * the others (sort order 0 for the first). Rejects with the bridge's error.
 */
export async function ensurePlace(db: CatalogDb, place: PlaceLocation): Promise<string> {
  const [known] = await db.select<{ id: string }>('SELECT id FROM places WHERE path = ?', [place.path]);
  if (known) return known.id;
  const id = newId();
  await db.execute(
    'INSERT INTO places (id, path, volume_uuid, volume_name, volume_root, sort_order) ' +
      'SELECT ?, ?, ?, ?, ?, COALESCE(MAX(sort_order) + 1, 0) FROM places',
    [id, place.path, place.volumeUuid, place.volumeName, place.volumeRoot],
  );
  return id;
}

/** Removes the place; rejects with the bridge's error. */
export async function deletePlace(db: CatalogDb, id: string): Promise<void> {
  await db.execute('DELETE FROM places WHERE id = ?', [id]);
}

/** Puts a removed place back whole at `sortOrder`, unless its id exists. Rejects with the bridge's error. */
export async function restorePlace(db: CatalogDb, place: MusicFolder, sortOrder: number): Promise<void> {
  await db.execute(
    'INSERT INTO places (id, path, volume_uuid, volume_name, volume_root, added_at, sort_order, backup_of) ' +
      'SELECT ?, ?, ?, ?, ?, ?, ?, ? WHERE NOT EXISTS (SELECT 1 FROM places WHERE id = ?)',
    [place.id, place.path, place.volumeUuid, place.volumeName, place.volumeRoot, place.addedAt, sortOrder, place.backupOf, place.id],
  );
}

/** Marks the place as a copy of another, or as no copy with null. Rejects with the bridge's error. */
export async function setPlaceBackupOf(db: CatalogDb, id: string, otherId: string | null): Promise<void> {
  await db.execute('UPDATE places SET backup_of = ? WHERE id = ?', [otherId, id]);
}

/** The place's sort order; 0 when there is no such place. Rejects with the bridge's error. */
export async function placeSortOrder(db: CatalogDb, id: string): Promise<number> {
  const [row] = await db.select<{ sort_order: number }>('SELECT sort_order FROM places WHERE id = ?', [id]);
  return row ? Number(row.sort_order) : 0;
}

/** The drive a place now lies on: its name, and its id when that may have changed too. */
export interface PlaceDrive {
  name: string | null;
  uuid?: string | null;
}

/**
 * Points the place at its new location (with its drive's name and id when
 * given) and, when it existed, logs the move so older undo steps follow it.
 * Rejects with the bridge's error; nothing is logged then.
 */
export async function repointPlace(db: CatalogDb, id: string, newPath: string, newVolumeRoot: string | null, drive?: PlaceDrive): Promise<void> {
  const [old] = await db.select<{ path: string }>('SELECT path FROM places WHERE id = ?', [id]);
  if (drive === undefined) await db.execute('UPDATE places SET path = ?, volume_root = ? WHERE id = ?', [newPath, newVolumeRoot, id]);
  else if (drive.uuid === undefined) await db.execute('UPDATE places SET path = ?, volume_root = ?, volume_name = ? WHERE id = ?', [newPath, newVolumeRoot, drive.name, id]);
  else await db.execute('UPDATE places SET path = ?, volume_root = ?, volume_name = ?, volume_uuid = ? WHERE id = ?', [newPath, newVolumeRoot, drive.name, drive.uuid, id]);
  if (old) recordFolderMove(String(old.path), newPath);
}
