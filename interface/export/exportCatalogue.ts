// The catalogue as the export reads it: every track with everything a
// column can write, in the export's order, and every platform.
import type { CatalogDb } from '../store/db/catalogDb';
import type { Row } from '../store/db/sqlValues';
import { numberOrNull, textOrNull } from '../store/db/sql';
import { loadAllPlatforms } from '../store/catalog/catalogReads';
import { statusOf, type Platform, type TrackStatus } from '../store/catalog/catalogTypes';
import { fixNotesText, todosText } from './workText';

export interface ExportRelease {
  title: string;
  upc: string | null;
}

export interface ExportTrack {
  id: string;
  stage: string;
  listId: string | null;
  listName: string | null;
  catalogNo: string | null;
  title: string;
  catalogDate: string | null;
  datePrecision: string | null;
  year: number | null;
  bpm: string | null;
  musicalKey: string | null;
  genre: string | null;
  subgenre: string | null;
  mood: string | null;
  theme: string | null;
  isrc: string | null;
  iswc: string | null;
  notes: string | null;
  description: string | null;
  stems: boolean;
  durations: string | null;
  versionsFolder: string | null;
  projectFolder: string | null;
  projectFile: string | null;
  stemsFolder: string | null;
  boardStage: string;
  todoText: string;
  fixNotesText: string;
  tags: string[];
  attributes: Record<string, string[]>;
  versionLabels: string[];
  statusByPlatform: Record<string, TrackStatus>;
  nameByPlatform: Record<string, string>;
  releases: ExportRelease[];
}

export interface ExportCatalogue {
  tracks: ExportTrack[];
  /** Hidden ones included, in group then platform order. */
  platforms: Platform[];
}

// Catalogue tracks first, then the board's tracks as the board orders them (a
// track whose stage is gone sits in the first stage), then newest date first.
const FIRST_STAGE = '(SELECT id FROM wip_stages ORDER BY sort_order, rowid LIMIT 1)';
const TRACKS_QUERY =
  'SELECT t.id, t.stage, t.list_id, l.name AS list_name, t.catalog_no, t.title, t.catalog_date, t.catalog_date_precision, ' +
  't.year, t.bpm, t.musical_key, t.genre, t.subgenre, t.mood, t.theme, t.isrc, t.iswc, t.notes, t.description, t.stems, ' +
  't.durations, t.folder_path, t.project_folder, t.project_file, t.stems_folder, ' +
  "CASE WHEN t.stage = 'catalog' THEN '' ELSE COALESCE(s.name, f.name, '') END AS board_stage " +
  'FROM tracks t LEFT JOIN lists l ON l.id = t.list_id LEFT JOIN wip_stages s ON s.id = t.wip_stage_id ' +
  `LEFT JOIN wip_stages f ON f.id = ${FIRST_STAGE} ` +
  "ORDER BY t.stage <> 'catalog', " +
  "CASE WHEN t.stage <> 'catalog' THEN COALESCE(s.sort_order, f.sort_order) END, " +
  "CASE WHEN t.stage <> 'catalog' THEN t.wip_sort IS NULL END, CASE WHEN t.stage <> 'catalog' THEN t.wip_sort END, " +
  "NULLIF(t.catalog_date, '') IS NULL, NULLIF(t.catalog_date, '') DESC, t.added_at DESC, t.rowid DESC";

const DETAIL_QUERIES = [
  'SELECT tt.track_id, t.name FROM track_tags tt JOIN tags t ON t.id = tt.tag_id ORDER BY t.name',
  'SELECT track_id, list_id, value FROM track_attributes ORDER BY rowid',
  "SELECT track_id, label FROM track_versions WHERE kind <> 'master' ORDER BY sort_order, rowid",
  'SELECT track_id, platform_id, status, name_on_platform FROM track_platform_status',
  'SELECT rt.track_id, r.title, r.upc FROM release_tracks rt JOIN releases r ON r.id = rt.release_id ' +
    "ORDER BY NULLIF(r.release_date, '') IS NULL, r.release_date DESC, r.title",
  'SELECT track_id, text, done FROM track_todos ORDER BY sort_order, rowid',
  'SELECT track_id, at_sec, text, done FROM track_fixes ORDER BY at_sec, created_at, rowid',
];

function byTrack(rows: readonly Row[]): Map<string, Row[]> {
  const groups = new Map<string, Row[]>();
  for (const row of rows) {
    const id = String(row.track_id);
    const group = groups.get(id);
    if (group) group.push(row);
    else groups.set(id, [row]);
  }
  return groups;
}

function trimmedText(value: unknown): string {
  return typeof value === 'string' ? value.trim() : '';
}

/** Reads the whole catalogue for an export. Reads only; rejects with the bridge's first error. */
export async function loadExportCatalogue(db: CatalogDb): Promise<ExportCatalogue> {
  const [platforms, tracks, ...details] = await Promise.all([
    loadAllPlatforms(db),
    db.select(TRACKS_QUERY),
    ...DETAIL_QUERIES.map((query) => db.select(query)),
  ]);
  const [tags, attributes, versions, statuses, releases, todos, fixes] = details.map(byTrack);

  return {
    platforms,
    tracks: tracks.map((row) => {
      const id = String(row.id);
      const trackAttributes: Record<string, string[]> = {};
      for (const attribute of attributes.get(id) ?? []) (trackAttributes[String(attribute.list_id)] ??= []).push(String(attribute.value));
      const statusByPlatform: Record<string, TrackStatus> = {};
      const nameByPlatform: Record<string, string> = {};
      for (const cell of statuses.get(id) ?? []) {
        const platformId = String(cell.platform_id);
        statusByPlatform[platformId] = statusOf(cell.status);
        const name = trimmedText(cell.name_on_platform);
        if (name !== '') nameByPlatform[platformId] = name;
      }
      return {
        id,
        stage: String(row.stage),
        listId: textOrNull(row.list_id),
        listName: textOrNull(row.list_name),
        catalogNo: textOrNull(row.catalog_no),
        title: String(row.title),
        catalogDate: textOrNull(row.catalog_date),
        datePrecision: textOrNull(row.catalog_date_precision),
        year: numberOrNull(row.year),
        bpm: textOrNull(row.bpm),
        musicalKey: textOrNull(row.musical_key),
        genre: textOrNull(row.genre),
        subgenre: textOrNull(row.subgenre),
        mood: textOrNull(row.mood),
        theme: textOrNull(row.theme),
        isrc: textOrNull(row.isrc),
        iswc: textOrNull(row.iswc),
        notes: textOrNull(row.notes),
        description: textOrNull(row.description),
        stems: Number(row.stems) === 1,
        durations: textOrNull(row.durations),
        versionsFolder: textOrNull(row.folder_path),
        projectFolder: textOrNull(row.project_folder),
        projectFile: textOrNull(row.project_file),
        stemsFolder: textOrNull(row.stems_folder),
        boardStage: String(row.board_stage ?? ''),
        todoText: todosText((todos.get(id) ?? []).map((todo) => ({ text: String(todo.text), done: Number(todo.done) === 1 }))),
        fixNotesText: fixNotesText(
          (fixes.get(id) ?? []).map((fix) => ({ atSec: Number(fix.at_sec), text: String(fix.text), done: Number(fix.done) === 1 })),
        ),
        tags: (tags.get(id) ?? []).map((tag) => String(tag.name)),
        attributes: trackAttributes,
        versionLabels: (versions.get(id) ?? []).map((version) => trimmedText(version.label)).filter((label) => label !== ''),
        statusByPlatform,
        nameByPlatform,
        releases: (releases.get(id) ?? []).map((release) => ({ title: String(release.title), upc: textOrNull(release.upc) })),
      };
    }),
  };
}
