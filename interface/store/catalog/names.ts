// Titles, names on platforms and the history of both.
import type { CatalogDb } from '../db/catalogDb';
import { isWorkingTrack, type TitleHistoryRow } from './catalogTypes';
import { yearOf } from '../tracks/dates';
import { newId, placeholders, trimmedOrNull } from '../db/sql';

/** Names compare trimmed and without regard to case, in any script. */
function sameName(a: string, b: string): boolean {
  return a.trim().toLowerCase() === b.trim().toLowerCase();
}

/** The title before a trailing " copy", as the duplicate names it; null when there is none. */
function baseOfCopy(title: string): string | null {
  const match = /^(.*\S) copy$/i.exec(title);
  return match ? match[1] : null;
}

/** Deletes the track's past names (of the platform, or its past titles) equal to `name`. */
async function forgetPastName(db: CatalogDb, trackId: string, platformId: string | null, name: string): Promise<void> {
  const rows = await db.select(
    'SELECT id, old_title FROM track_title_history WHERE track_id = ? AND platform_id IS ?',
    [trackId, platformId],
  );
  const ids = rows.filter((row) => sameName(String(row.old_title), name)).map((row) => String(row.id));
  if (ids.length > 0) await db.execute(`DELETE FROM track_title_history WHERE id IN (${placeholders(ids.length)})`, ids);
}

/**
 * Records the current title in the history before a rename to `newTitle`:
 * not for working tracks, not for a change of case only, and not when
 * another track bears the title (or the title the copy was named after). A
 * title that comes back leaves the history.
 * Rejects with the bridge's error; what the statements before the failing one wrote stays.
 */
export async function keepPastTitle(db: CatalogDb, trackId: string, newTitle: string): Promise<void> {
  const rows = await db.select('SELECT title, stage, catalog_no FROM tracks WHERE id = ?', [trackId]);
  if (rows.length === 0 || isWorkingTrack(rows[0].stage, rows[0].catalog_no)) return;
  const old = String(rows[0].title).trim();
  const next = newTitle.trim();
  if (old === '' || sameName(old, next)) return;
  await forgetPastName(db, trackId, null, next);
  const base = baseOfCopy(old);
  const others = await db.select('SELECT title FROM tracks WHERE id <> ?', [trackId]);
  if (others.some((row) => sameName(String(row.title), old) || (base !== null && sameName(String(row.title), base)))) return;
  await db.execute('INSERT INTO track_title_history (id, track_id, platform_id, old_title) VALUES (?, ?, NULL, ?)', [
    newId(),
    trackId,
    old,
  ]);
}

export interface TrackBasics {
  title: string;
  catalogDate: string | null;
  datePrecision?: string | null;
  bpm: string | null;
  musicalKey?: string | null;
}

/**
 * Saves title, date, tempo and (when given at all) key, keeping the old title in the history.
 * Rejects with the bridge's error; what the statements before the failing one wrote stays.
 */
export async function saveTrackBasics(db: CatalogDb, trackId: string, basics: TrackBasics): Promise<void> {
  await keepPastTitle(db, trackId, basics.title);
  const date = trimmedOrNull(basics.catalogDate);
  const columns: Array<[string, string | number | null]> = [
    ['title', basics.title.trim()],
    ['catalog_date', date],
    ['catalog_date_precision', date === null ? null : (basics.datePrecision ?? null)],
    ['year', yearOf(date)],
    ['bpm', trimmedOrNull(basics.bpm)],
  ];
  if ('musicalKey' in basics) columns.push(['musical_key', trimmedOrNull(basics.musicalKey)]);
  await db.execute(
    `UPDATE tracks SET ${columns.map(([name]) => `${name} = ?`).join(', ')}, updated_at = datetime('now') WHERE id = ?`,
    [...columns.map(([, value]) => value), trackId],
  );
}

/**
 * Sets the track's name on a platform, keeping the old one as a past name there.
 * Rejects with the bridge's error; what the statements before the failing one wrote stays.
 */
export async function setNameOnPlatform(db: CatalogDb, trackId: string, platformId: string, name: string): Promise<void> {
  const rows = await db.select('SELECT name_on_platform FROM track_platform_status WHERE track_id = ? AND platform_id = ?', [
    trackId,
    platformId,
  ]);
  const old = rows.length > 0 && rows[0].name_on_platform !== null ? String(rows[0].name_on_platform) : '';
  const next = name.trim();
  if (old === next) return;
  if (next !== '') await forgetPastName(db, trackId, platformId, next);
  if (old !== '') {
    await db.execute('INSERT INTO track_title_history (id, track_id, platform_id, old_title) VALUES (?, ?, ?, ?)', [
      newId(),
      trackId,
      platformId,
      old,
    ]);
  }
  await db.execute(
    "INSERT OR IGNORE INTO track_platform_status (id, track_id, platform_id, status) VALUES (?, ?, ?, 'not_marked')",
    [newId(), trackId, platformId],
  );
  await db.execute(
    "UPDATE track_platform_status SET name_on_platform = ?, updated_at = datetime('now') WHERE track_id = ? AND platform_id = ?",
    [next === '' ? null : next, trackId, platformId],
  );
}

export interface TitleHistoryEntry {
  id: string;
  platformId: string | null;
  oldTitle: string;
  changedAt: string;
}

/** The track's past titles and past names, newest first. Reads only; rejects with the bridge's error. */
export async function loadTitleHistory(db: CatalogDb, trackId: string): Promise<TitleHistoryEntry[]> {
  const rows = await db.select<TitleHistoryRow>(
    'SELECT id, platform_id, old_title, changed_at FROM track_title_history WHERE track_id = ? ORDER BY changed_at DESC, rowid DESC',
    [trackId],
  );
  return rows.map((row) => ({ id: row.id, platformId: row.platform_id, oldTitle: row.old_title, changedAt: row.changed_at }));
}

/** One entry of the title history, null when there is none. Reads only; rejects with the bridge's error. */
export async function loadTitleHistoryEntry(db: CatalogDb, id: string): Promise<TitleHistoryRow | null> {
  const rows = await db.select<TitleHistoryRow>(
    'SELECT id, track_id, platform_id, old_title, changed_at FROM track_title_history WHERE id = ?',
    [id],
  );
  return rows[0] ?? null;
}

/** Deletes one entry of the title history. Rejects with the bridge's error. */
export async function deleteTitleHistoryEntry(db: CatalogDb, id: string): Promise<void> {
  await db.execute('DELETE FROM track_title_history WHERE id = ?', [id]);
}

/**
 * Brings a past title back as the title, keeping the current one in the history.
 * Rejects with the bridge's error; what the statements before the failing one wrote stays.
 */
export async function restorePastTitle(db: CatalogDb, trackId: string, historyId: string, title: string): Promise<void> {
  await deleteTitleHistoryEntry(db, historyId);
  await keepPastTitle(db, trackId, title);
  await db.execute("UPDATE tracks SET title = ?, updated_at = datetime('now') WHERE id = ?", [title.trim(), trackId]);
}

/**
 * Brings a past name on a platform back as the name there.
 * Rejects with the bridge's error; what the statements before the failing one wrote stays.
 */
export async function restorePastPlatformName(
  db: CatalogDb,
  trackId: string,
  platformId: string,
  historyId: string,
  name: string,
): Promise<void> {
  await deleteTitleHistoryEntry(db, historyId);
  await setNameOnPlatform(db, trackId, platformId, name);
}

/** The track's title, then every non-empty past title and past name. Reads only; rejects with the bridge's error. */
export async function trackNames(db: CatalogDb, trackId: string): Promise<string[]> {
  const [track, history] = await Promise.all([
    db.select('SELECT title FROM tracks WHERE id = ?', [trackId]),
    db.select("SELECT old_title FROM track_title_history WHERE track_id = ? AND old_title <> '' ORDER BY rowid", [trackId]),
  ]);
  if (track.length === 0) return [];
  return [String(track[0].title), ...history.map((row) => String(row.old_title))];
}
