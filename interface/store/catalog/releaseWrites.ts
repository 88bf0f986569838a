// Writing releases and their track lists. Each change of a release's facts is
// one UPDATE, so a failure leaves the stored release as it was.
import type { CatalogDb } from '../db/catalogDb';
import { maxBoundValues } from '../db/insertChunked';
import { chunks, flag, newId, placeholders, trimmedOrNull, type SqlValue } from '../db/sql';
import type { ReleaseKind, ReleaseLink } from './releases';

export interface ReleaseChanges {
  title?: string;
  kind?: ReleaseKind;
  releasedBy?: string | null;
  releaseDate?: string | null;
  datePrecision?: string | null;
  link?: string | null;
  upc?: string | null;
  kindManual?: boolean;
}

const COLUMNS: Record<keyof ReleaseChanges, string> = {
  title: 'title',
  kind: 'kind',
  releasedBy: 'released_by',
  releaseDate: 'release_date',
  datePrecision: 'release_date_precision',
  link: 'link',
  upc: 'upc',
  kindManual: 'kind_manual',
};

/** Creates a release with the trimmed title and answers its id. Rejects with the bridge's error. */
export async function createRelease(db: CatalogDb, title: string, kind: ReleaseKind = 'album'): Promise<string> {
  const id = newId();
  await db.execute('INSERT INTO releases (id, title, kind) VALUES (?, ?, ?)', [id, title.trim(), kind]);
  return id;
}

/**
 * Stores the given facts in one UPDATE and stamps updated_at: texts trimmed, an empty
 * text as null (the title stays trimmed text), booleans as 1/0. Rejects with the bridge's error; nothing changes then.
 */
export async function updateRelease(db: CatalogDb, id: string, changes: ReleaseChanges): Promise<void> {
  const sets: string[] = [];
  const values: SqlValue[] = [];
  for (const [key, value] of Object.entries(changes) as Array<[keyof ReleaseChanges, unknown]>) {
    if (value === undefined) continue;
    sets.push(`${COLUMNS[key]} = ?`);
    if (key === 'title') values.push(String(value).trim());
    else if (typeof value === 'boolean') values.push(flag(value));
    else values.push(trimmedOrNull(value as string | null));
  }
  if (sets.length === 0) return;
  await db.execute(`UPDATE releases SET ${sets.join(', ')}, updated_at = datetime('now') WHERE id = ?`, [...values, id]);
}

/** Deletes the release's links, then the release. Rejects with the bridge's error; the links may be gone then. */
export async function deleteRelease(db: CatalogDb, id: string): Promise<void> {
  await db.execute('DELETE FROM release_tracks WHERE release_id = ?', [id]);
  await db.execute('DELETE FROM releases WHERE id = ?', [id]);
}

/**
 * Appends the tracks the release does not hold yet (repeats skipped) after its current tracks and stamps the
 * release; answers how many were added. Rejects with the bridge's error.
 */
export async function addTracksToRelease(db: CatalogDb, releaseId: string, trackIds: readonly string[]): Promise<number> {
  const present = new Set(await releaseTrackIds(db, releaseId));
  const fresh = [...new Set(trackIds)].filter((id) => !present.has(id));
  if (fresh.length === 0) return 0;
  const start = present.size + 1;
  for (const run of chunks(fresh.map((trackId, at) => [releaseId, trackId, start + at] as const), Math.floor(maxBoundValues / 3))) {
    await db.execute(`INSERT OR IGNORE INTO release_tracks (release_id, track_id, position) VALUES ${run.map(() => '(?, ?, ?)').join(', ')}`, run.flat());
  }
  await db.execute("UPDATE releases SET updated_at = datetime('now') WHERE id = ?", [releaseId]);
  return fresh.length;
}

/** Positions 1…n in the given order, in one statement per run of tracks. Rejects with the bridge's error. */
export async function setReleaseOrder(db: CatalogDb, releaseId: string, trackIds: readonly string[]): Promise<void> {
  const perRun = Math.floor((maxBoundValues - 1) / 3);
  for (let at = 0; at < trackIds.length; at += perRun) {
    const run = trackIds.slice(at, at + perRun);
    const cases = run.map(() => 'WHEN ? THEN ?').join(' ');
    await db.execute(
      `UPDATE release_tracks SET position = CASE track_id ${cases} END WHERE release_id = ? AND track_id IN (${placeholders(run.length)})`,
      [...run.flatMap((trackId, index) => [trackId, at + index + 1]), releaseId, ...run],
    );
  }
}

/** The release's tracks in their order. Reads only; rejects with the bridge's error. */
export async function releaseTrackIds(db: CatalogDb, releaseId: string): Promise<string[]> {
  const rows = await db.select('SELECT track_id FROM release_tracks WHERE release_id = ? ORDER BY position, rowid', [releaseId]);
  return rows.map((row) => String(row.track_id));
}

/** Deletes the link, then numbers the remaining tracks 1…n in their order. Rejects with the bridge's error. */
export async function removeTrackFromRelease(db: CatalogDb, releaseId: string, trackId: string): Promise<void> {
  await db.execute('DELETE FROM release_tracks WHERE release_id = ? AND track_id = ?', [releaseId, trackId]);
  await setReleaseOrder(db, releaseId, await releaseTrackIds(db, releaseId));
}

/** Puts a removed link back (INSERT OR IGNORE) and numbers the tracks in `order`. Rejects with the bridge's error. */
export async function reinsertReleaseLink(db: CatalogDb, link: ReleaseLink, order: readonly string[]): Promise<void> {
  await db.execute('INSERT OR IGNORE INTO release_tracks (release_id, track_id, position, isrc) VALUES (?, ?, ?, ?)', [
    link.releaseId,
    link.trackId,
    link.position,
    link.isrc,
  ]);
  await setReleaseOrder(db, link.releaseId, order);
}

/** The link's own ISRC, trimmed; empty stores null (the track's own applies). Rejects with the bridge's error. */
export async function setReleaseLinkIsrc(db: CatalogDb, releaseId: string, trackId: string, isrc: string | null): Promise<void> {
  await db.execute('UPDATE release_tracks SET isrc = ? WHERE release_id = ? AND track_id = ?', [trimmedOrNull(isrc), releaseId, trackId]);
}

/** The releases put out on the platform. Reads only; rejects with the bridge's error. */
export async function releasesOfPlatform(db: CatalogDb, platformId: string): Promise<string[]> {
  const rows = await db.select('SELECT id FROM releases WHERE released_by = ?', [platformId]);
  return rows.map((row) => String(row.id));
}

/** Points the releases at another platform (or none), stamping them. Rejects with the bridge's error. */
export async function pointReleasesAt(db: CatalogDb, releaseIds: readonly string[], platformId: string | null): Promise<void> {
  for (const run of chunks(releaseIds, maxBoundValues - 1)) {
    await db.execute(`UPDATE releases SET released_by = ?, updated_at = datetime('now') WHERE id IN (${placeholders(run.length)})`, [platformId, ...run]);
  }
}
