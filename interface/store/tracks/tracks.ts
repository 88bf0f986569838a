// Track rows: creating, copying, deleting, reading and saving simple fields.
import { uiLocale } from '../../i18n';
import { loadStageOrder, loadStages, placeInStage, validStageId } from './board';
import type { CatalogDb } from '../db/catalogDb';
import type { TrackDetail } from '../catalog/catalogTypes';
import { nextCatalogNo } from './catalogNo';
import { todayIso, yearOf } from './dates';
import { ensureListStatusRows } from './listStatusRows';
import { flag, newId, placeholders, textOrNull, trimmedOrNull } from '../db/sql';
import { linkTag } from './tags';
import { TRACK_ROW_COLUMNS, trackRowFields } from './trackRow';

export interface NewTrackFields {
  title: string;
  listId?: string | null;
  stage?: string;
  catalogNo?: string | null;
  catalogDate?: string | null;
  datePrecision?: string | null;
  genre?: string | null;
  subgenre?: string | null;
  mood?: string | null;
  theme?: string | null;
  bpm?: string | null;
  isrc?: string | null;
  iswc?: string | null;
  tags?: readonly string[];
  folderPath?: string | null;
  durations?: string | null;
  versions?: ReadonlyArray<{ label?: string | null; duration?: string | null; file?: string | null }>;
  wipStageId?: string | null;
}

const emptyToNull = (text: string | null | undefined) => (text === undefined || text === '' ? null : text);

/**
 * Puts a track that just entered the board at the end of its kept stage, else the first.
 * Rejects with the bridge's error; what the statements before the failing one wrote stays.
 */
export async function placeOnBoard(db: CatalogDb, trackId: string, wantedStageId: string | null): Promise<void> {
  const stages = await loadStages(db);
  const stageId = validStageId(wantedStageId, stages);
  if (stageId !== null) await placeInStage(db, [trackId], stageId, null, { touch: false });
}

/**
 * Inserts a track with its tags, versions and list rows; answers its id.
 * Rejects with the bridge's error; a track whose later rows failed is deleted again.
 */
export async function createTrack(db: CatalogDb, fields: NewTrackFields): Promise<string> {
  const id = newId();
  const stage = fields.stage ?? 'catalog';
  const catalogDate = fields.catalogDate || todayIso();
  const catalogNo = stage === 'catalog' ? (fields.catalogNo ?? '').trim() || (await nextCatalogNo(db)) : null;
  const versions = fields.versions ?? [];
  const lengths =
    fields.durations ||
    versions
      .map((version) => version.duration ?? '')
      .filter((duration) => duration !== '')
      .join(', ');
  await db.execute(
    'INSERT INTO tracks (id, title, list_id, added_at, touched_at, catalog_date, catalog_date_precision, year, bpm, genre, ' +
      'subgenre, mood, theme, isrc, iswc, folder_path, durations, stage, catalog_no, wip_stage_id) ' +
      "VALUES (?, ?, ?, datetime('now'), datetime('now'), ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
    [
      id,
      fields.title,
      fields.listId ?? null,
      catalogDate,
      fields.datePrecision ?? null,
      yearOf(catalogDate),
      emptyToNull(fields.bpm),
      emptyToNull(fields.genre),
      emptyToNull(fields.subgenre),
      emptyToNull(fields.mood),
      emptyToNull(fields.theme),
      emptyToNull(fields.isrc),
      emptyToNull(fields.iswc),
      emptyToNull(fields.folderPath),
      lengths || null,
      stage,
      catalogNo,
      fields.wipStageId ?? null,
    ],
  );
  try {
    await completeNewTrack(db, id, stage, fields, versions);
  } catch (error) {
    // A half-made track would be doubled by the retry that follows.
    await deleteTrackRows(db, [id]).catch(() => undefined);
    throw error;
  }
  return id;
}

async function completeNewTrack(
  db: CatalogDb,
  id: string,
  stage: string,
  fields: NewTrackFields,
  versions: NonNullable<NewTrackFields['versions']>,
): Promise<void> {
  for (const tag of fields.tags ?? []) await linkTag(db, id, tag);
  for (const [position, version] of versions.entries()) {
    await db.execute('INSERT INTO track_versions (id, track_id, label, duration, file, sort_order) VALUES (?, ?, ?, ?, ?, ?)', [
      newId(),
      id,
      emptyToNull(version.label),
      emptyToNull(version.duration),
      emptyToNull(version.file),
      position,
    ]);
  }
  if (fields.listId) await ensureListStatusRows(db, id, fields.listId);
  if (stage === 'in_progress') await placeOnBoard(db, id, fields.wipStageId ?? null);
}

/**
 * Copies a track's descriptive fields, tags, attribute values (less
 * `skipAttributes`, the user's checks) and version names, without codes,
 * notes, files or statuses. Answers the copy's id, or null without a source.
 * Rejects with the bridge's error; what the statements before the failing one wrote stays.
 */
export async function duplicateTrack(
  db: CatalogDb,
  trackId: string,
  skipAttributes: ReadonlySet<string>,
): Promise<string | null> {
  const rows = await db.select(
    'SELECT list_id, title, stage, wip_stage_id, bpm, musical_key, genre, subgenre, mood, theme, description FROM tracks WHERE id = ?',
    [trackId],
  );
  if (rows.length === 0) return null;
  const source = rows[0];
  const id = newId();
  const stage = String(source.stage);
  const today = todayIso();
  await db.execute(
    'INSERT INTO tracks (id, list_id, added_at, touched_at, title, catalog_date, year, bpm, musical_key, genre, subgenre, ' +
      "mood, theme, description, stage, wip_stage_id, catalog_no) VALUES (?, ?, datetime('now'), datetime('now'), ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
    [
      id,
      textOrNull(source.list_id),
      `${String(source.title)} copy`,
      today,
      yearOf(today),
      textOrNull(source.bpm),
      textOrNull(source.musical_key),
      textOrNull(source.genre),
      textOrNull(source.subgenre),
      textOrNull(source.mood),
      textOrNull(source.theme),
      textOrNull(source.description),
      stage,
      textOrNull(source.wip_stage_id),
      stage === 'catalog' ? await nextCatalogNo(db) : null,
    ],
  );
  await db.execute('INSERT OR IGNORE INTO track_tags (track_id, tag_id) SELECT ?, tag_id FROM track_tags WHERE track_id = ?', [
    id,
    trackId,
  ]);
  const skipped = [...skipAttributes];
  await db.execute(
    'INSERT OR IGNORE INTO track_attributes (track_id, list_id, value) SELECT ?, list_id, value FROM track_attributes ' +
      `WHERE track_id = ?${skipped.length > 0 ? ` AND list_id NOT IN (${placeholders(skipped.length)})` : ''}`,
    [id, trackId, ...skipped],
  );
  await db.execute(
    'INSERT INTO track_versions (id, track_id, label, sort_order) SELECT lower(hex(randomblob(16))), ?, label, sort_order ' +
      "FROM track_versions WHERE track_id = ? AND kind <> 'master' ORDER BY sort_order, rowid",
    [id, trackId],
  );
  if (source.list_id !== null) await ensureListStatusRows(db, id, String(source.list_id));
  if (stage === 'in_progress') {
    const stages = await loadStages(db);
    const stageId = validStageId(textOrNull(source.wip_stage_id), stages);
    if (stageId !== null) {
      const order = (await loadStageOrder(db, stageId, stages)).filter((card) => card.id !== id);
      const at = order.findIndex((card) => card.id === trackId);
      const following = at >= 0 ? (order[at + 1]?.id ?? null) : null;
      await placeInStage(db, [id], stageId, following, { touch: false });
    }
  }
  return id;
}

export interface FoundFolder {
  title: string;
  folderPath: string;
  durations: string | null;
  versions: NonNullable<NewTrackFields['versions']>;
}

/**
 * One new track per found folder; `onCreated` hears each id as soon as it exists.
 * Rejects with the bridge's error at the first failure; the tracks made before it stay.
 */
export async function addTracksFromFolders(
  db: CatalogDb,
  folders: readonly FoundFolder[],
  place: { listId: string | null; stage: string; catalogDate?: string | null },
  onCreated: (id: string) => void = () => {},
): Promise<string[]> {
  const ids: string[] = [];
  for (const folder of folders) {
    const id = await createTrack(db, {
      title: folder.title,
      folderPath: folder.folderPath,
      durations: folder.durations || null,
      versions: folder.versions,
      listId: place.listId,
      stage: place.stage,
      catalogDate: place.catalogDate ?? null,
    });
    ids.push(id);
    onCreated(id);
  }
  return ids;
}

/** Tables with a track's own rows, emptied before the tracks themselves. */
const TRACK_CHILD_TABLES = [
  'track_platform_status',
  'track_tags',
  'track_attributes',
  'track_versions',
  'track_title_history',
  'track_todos',
  'track_fixes',
];

/**
 * Deletes tracks with their rows, one statement per table; the rest goes by the foreign keys' cascade.
 * Rejects with the bridge's error; what the statements before the failing one wrote stays.
 */
export async function deleteTrackRows(db: CatalogDb, ids: readonly string[]): Promise<void> {
  if (ids.length === 0) return;
  const inList = placeholders(ids.length);
  for (const table of TRACK_CHILD_TABLES) {
    await db.execute(`DELETE FROM ${table} WHERE track_id IN (${inList})`, [...ids]);
  }
  await db.execute(`DELETE FROM tracks WHERE id IN (${inList})`, [...ids]);
}

/** The list unfiled tracks belong to when a list must take them: deleting it deletes them too. */
export const DEFAULT_LIST_ID = 'stocks';

/**
 * The list's tracks; the list "stocks" also holds the tracks without a list.
 * Reads only; rejects with the bridge's error.
 */
export async function trackIdsOfList(db: CatalogDb, listId: string): Promise<string[]> {
  const rows = await db.select(
    listId === DEFAULT_LIST_ID ? 'SELECT id FROM tracks WHERE list_id = ? OR list_id IS NULL' : 'SELECT id FROM tracks WHERE list_id = ?',
    [listId],
  );
  return rows.map((row) => String(row.id));
}

/** The track's details, null when there is no such track. Reads only; rejects with the bridge's error. */
export async function loadTrack(db: CatalogDb, id: string): Promise<TrackDetail | null> {
  const rows = await db.select(
    `SELECT ${TRACK_ROW_COLUMNS}, description, notes, durations, project_file_manual, stems_folder FROM tracks WHERE id = ?`,
    [id],
  );
  if (rows.length === 0) return null;
  const row = rows[0];
  return Object.assign(trackRowFields((column) => row[column]), {
    description: textOrNull(row.description),
    notes: textOrNull(row.notes),
    durations: textOrNull(row.durations),
    projectFileManual: Number(row.project_file_manual) === 1,
    stemsFolder: textOrNull(row.stems_folder),
  });
}

/** Sets the given columns of one track and updated_at; column names come from this module only. */
async function saveColumns(db: CatalogDb, id: string, columns: Record<string, string | number | null>): Promise<void> {
  const names = Object.keys(columns);
  await db.execute(
    `UPDATE tracks SET ${names.map((name) => `${name} = ?`).join(', ')}, updated_at = datetime('now') WHERE id = ?`,
    [...Object.values(columns), id],
  );
}

/** Saves the description, trimmed; null when blank. Rejects with the bridge's error. */
export const saveDescription = (db: CatalogDb, id: string, description: string) =>
  saveColumns(db, id, { description: trimmedOrNull(description) });

/** Saves the notes, trimmed; null when blank. Rejects with the bridge's error. */
export const saveNotes = (db: CatalogDb, id: string, notes: string) => saveColumns(db, id, { notes: trimmedOrNull(notes) });

/** Saves ISRC and ISWC, trimmed; null when blank. Rejects with the bridge's error. */
export const saveCodes = (db: CatalogDb, id: string, codes: { isrc: string; iswc: string }) =>
  saveColumns(db, id, { isrc: trimmedOrNull(codes.isrc), iswc: trimmedOrNull(codes.iswc) });

export interface TrackCategories {
  genre: readonly string[];
  subgenre: readonly string[];
  mood: readonly string[];
  theme: readonly string[];
}

const joinValues = (values: readonly string[]) => (values.length === 0 ? null : values.join(', '));

/** Saves genre, subgenre, mood and theme as comma-separated lists; null when empty. Rejects with the bridge's error. */
export const saveTrackCategories = (db: CatalogDb, id: string, categories: TrackCategories) =>
  saveColumns(db, id, {
    genre: joinValues(categories.genre),
    subgenre: joinValues(categories.subgenre),
    mood: joinValues(categories.mood),
    theme: joinValues(categories.theme),
  });

/** Sets whether the track's stems are ready. Rejects with the bridge's error. */
export const setStemsReady = (db: CatalogDb, id: string, ready: boolean) => saveColumns(db, id, { stems: flag(ready) });

/**
 * Every distinct value in use of each category column, split at commas, in the locale's order.
 * Reads only; rejects with the bridge's error.
 */
export async function loadFieldValueLists(db: CatalogDb): Promise<Record<keyof TrackCategories, string[]>> {
  const rows = await db.select('SELECT DISTINCT genre, subgenre, mood, theme FROM tracks');
  const collator = new Intl.Collator(uiLocale);
  const valuesOf = (column: keyof TrackCategories) => {
    const values = new Set<string>();
    for (const row of rows) {
      for (const part of String(row[column] ?? '').split(',')) if (part.trim() !== '') values.add(part.trim());
    }
    return [...values].sort(collator.compare);
  };
  return { genre: valuesOf('genre'), subgenre: valuesOf('subgenre'), mood: valuesOf('mood'), theme: valuesOf('theme') };
}
