// Moving tracks between the board and the catalogue and between lists, with
// what undo needs to put them back.
import type { CatalogDb } from '../db/catalogDb';
import { isWorkingTrack, type TitleHistoryRow, type TrackPlacement } from '../catalog/catalogTypes';
import { nextCatalogNo } from './catalogNo';
import { localDateOf, todayIso, yearOf } from './dates';
import { ensureListStatusRows } from './listStatusRows';
import { numberOrNull, placeholders, textOrNull } from '../db/sql';
import { placeOnBoard } from './tracks';

/**
 * Moves a track to a stage (and, when `listId` is given, null included, to
 * that list). Entering the board places it at the end of its stage; entering
 * the catalogue without a number moves a default date to today, forgets the
 * working titles and numbers it. Rejects with the bridge's error.
 */
export async function setTrackStage(
  db: CatalogDb,
  id: string,
  stage: string,
  listId?: string | null,
  { place = true }: { place?: boolean } = {},
): Promise<void> {
  const rows = await db.select(
    'SELECT stage, catalog_no, catalog_date, catalog_date_precision, added_at, wip_stage_id FROM tracks WHERE id = ?',
    [id],
  );
  const before = rows[0];
  await db.execute("UPDATE tracks SET stage = ?, updated_at = datetime('now') WHERE id = ?", [stage, id]);
  if (stage === 'in_progress' && before && before.stage !== 'in_progress' && place) {
    await placeOnBoard(db, id, textOrNull(before.wip_stage_id));
  }
  if (listId !== undefined) {
    await db.execute('UPDATE tracks SET list_id = ? WHERE id = ?', [listId, id]);
    if (listId !== null) await ensureListStatusRows(db, id, listId);
  }
  if (stage !== 'catalog' || !before || before.catalog_no !== null) return;
  const date = textOrNull(before.catalog_date);
  const precision = textOrNull(before.catalog_date_precision);
  const dayPrecise = precision === null || precision === 'day';
  if (date && dayPrecise && date === localDateOf(textOrNull(before.added_at))) {
    const today = todayIso();
    await db.execute('UPDATE tracks SET catalog_date = ?, year = ? WHERE id = ?', [today, yearOf(today), id]);
  }
  await db.execute('DELETE FROM track_title_history WHERE track_id = ? AND platform_id IS NULL', [id]);
  await db.execute('UPDATE tracks SET catalog_no = ? WHERE id = ?', [await nextCatalogNo(db), id]);
}

/**
 * Moves tracks to a list, stamping only those whose list really changes.
 * Rejects with the bridge's error; what the statements before the failing one wrote stays.
 */
export async function setTracksList(db: CatalogDb, ids: readonly string[], listId: string | null): Promise<void> {
  if (ids.length === 0) return;
  await db.execute(
    "UPDATE tracks SET touched_at = CASE WHEN list_id IS ? THEN touched_at ELSE datetime('now') END, list_id = ? " +
      `WHERE id IN (${placeholders(ids.length)})`,
    [listId, listId, ...ids],
  );
  if (listId !== null) for (const id of ids) await ensureListStatusRows(db, id, listId);
}

/**
 * The placements of tracks (with working titles, and dates when marking ready), for undo.
 * Reads only; rejects with the bridge's error.
 */
export async function snapshotTrackPlacement(
  db: CatalogDb,
  ids: readonly string[],
  { markReady = false }: { markReady?: boolean } = {},
): Promise<TrackPlacement[]> {
  if (ids.length === 0) return [];
  const inList = placeholders(ids.length);
  const [tracks, titles] = await Promise.all([
    db.select(
      'SELECT id, list_id, added_at, catalog_no, touched_at, stage, catalog_date, catalog_date_precision, year ' +
        `FROM tracks WHERE id IN (${inList})`,
      [...ids],
    ),
    db.select<TitleHistoryRow>(
      'SELECT id, track_id, platform_id, old_title, changed_at FROM track_title_history ' +
        `WHERE platform_id IS NULL AND track_id IN (${inList}) ORDER BY rowid`,
      [...ids],
    ),
  ]);
  return tracks.map((row) => {
    const placement: TrackPlacement = {
      id: String(row.id),
      listId: textOrNull(row.list_id),
      addedAt: textOrNull(row.added_at),
      catalogNo: textOrNull(row.catalog_no),
      touchedAt: textOrNull(row.touched_at),
    };
    if (isWorkingTrack(row.stage, row.catalog_no)) {
      placement.demoTitles = titles.filter((title) => title.track_id === placement.id);
      if (markReady) {
        placement.date = {
          iso: textOrNull(row.catalog_date),
          precision: textOrNull(row.catalog_date_precision),
          year: numberOrNull(row.year),
        };
      }
    }
    return placement;
  });
}

/**
 * The placements to keep before a stage or list move; null when nothing they hold can change.
 * Reads only; rejects with the bridge's error.
 */
export async function markReadyNumbers(
  db: CatalogDb,
  ids: readonly string[],
  stage: string,
  listId?: string | null,
): Promise<TrackPlacement[] | null> {
  if (stage !== 'catalog' && listId === undefined) return null;
  return snapshotTrackPlacement(db, ids, { markReady: stage === 'catalog' });
}

/** Writes saved placements back, working titles included. Rejects with the bridge's error. */
export async function restoreTrackPlacement(db: CatalogDb, placements: readonly TrackPlacement[]): Promise<void> {
  for (const placement of placements) {
    await db.execute('UPDATE tracks SET list_id = ?, added_at = ?, catalog_no = ?, touched_at = ? WHERE id = ?', [
      placement.listId ?? null,
      placement.addedAt ?? null,
      placement.catalogNo ?? null,
      placement.touchedAt ?? null,
      placement.id,
    ]);
    if (placement.date) {
      await db.execute('UPDATE tracks SET catalog_date = ?, catalog_date_precision = ?, year = ? WHERE id = ?', [
        placement.date.iso,
        placement.date.precision,
        placement.date.year,
        placement.id,
      ]);
    }
    for (const title of placement.demoTitles ?? []) {
      await db.execute(
        'INSERT OR REPLACE INTO track_title_history (id, track_id, platform_id, old_title, changed_at) VALUES (?, ?, ?, ?, ?)',
        [title.id, title.track_id, title.platform_id, title.old_title, title.changed_at],
      );
    }
  }
}
