// Reads of the track-file links that matching and relinking work from.
import type { CatalogDb } from '../db/catalogDb';
import type { TrackDetail } from '../catalog/catalogTypes';
import type { FileKind } from './trackFilesLabels';
import { textOrNull } from '../db/sql';

export interface VersionFileRef {
  id: string;
  path: string | null;
  size: number | null;
  file: string | null;
  kind: FileKind;
  kindManual: boolean;
}

type FileLinkFields =
  | 'id'
  | 'title'
  | 'catalogNo'
  | 'year'
  | 'folderPath'
  | 'projectFolder'
  | 'projectFile'
  | 'projectFileManual'
  | 'stemsFolder'
  | 'filesState';

export interface TrackFileRefs extends Pick<TrackDetail, FileLinkFields> {
  /** The title, then the non-empty past titles and past names. */
  names: string[];
  files: VersionFileRef[];
}

/** Every track's file links with its names and version rows (by sort order). Rejects with the bridge's error. */
export async function loadTrackFileRefs(db: CatalogDb): Promise<TrackFileRefs[]> {
  const tracks = await db.select(
    'SELECT id, title, catalog_no, year, folder_path, project_folder, project_file, project_file_manual, stems_folder, ' +
      'files_state FROM tracks ORDER BY rowid',
  );
  const past = await db.select<{ track_id: string; old_title: string }>(
    "SELECT track_id, old_title FROM track_title_history WHERE trim(old_title) <> '' ORDER BY changed_at, rowid",
  );
  const versions = await db.select(
    'SELECT id, track_id, path, size, file, kind, kind_manual FROM track_versions ORDER BY track_id, sort_order, rowid',
  );
  const refs = new Map<string, TrackFileRefs>();
  for (const row of tracks) {
    const title = String(row.title);
    refs.set(String(row.id), {
      id: String(row.id),
      title,
      names: [title],
      catalogNo: textOrNull(row.catalog_no),
      year: row.year === null ? null : Number(row.year),
      folderPath: textOrNull(row.folder_path),
      projectFolder: textOrNull(row.project_folder),
      projectFile: textOrNull(row.project_file),
      projectFileManual: Number(row.project_file_manual) === 1,
      stemsFolder: textOrNull(row.stems_folder),
      filesState: textOrNull(row.files_state),
      files: [],
    });
  }
  for (const row of past) refs.get(String(row.track_id))?.names.push(String(row.old_title));
  for (const row of versions) {
    refs.get(String(row.track_id))?.files.push({
      id: String(row.id),
      path: textOrNull(row.path),
      size: row.size === null ? null : Number(row.size),
      file: textOrNull(row.file),
      kind: String(row.kind) as FileKind,
      kindManual: Number(row.kind_manual) === 1,
    });
  }
  return [...refs.values()];
}

/** The project folder and file of every track that has either. Rejects with the bridge's error. */
export async function loadProjectRefs(
  db: CatalogDb,
): Promise<Array<{ projectFolder: string | null; projectFile: string | null }>> {
  const rows = await db.select(
    'SELECT project_folder, project_file FROM tracks WHERE project_folder IS NOT NULL OR project_file IS NOT NULL',
  );
  return rows.map((row) => ({ projectFolder: textOrNull(row.project_folder), projectFile: textOrNull(row.project_file) }));
}

/** Ids of the tracks in stage in_progress. Rejects with the bridge's error. */
export async function loadInProgressIds(db: CatalogDb): Promise<Set<string>> {
  const rows = await db.select<{ id: string }>("SELECT id FROM tracks WHERE stage = 'in_progress'");
  return new Set(rows.map((row) => String(row.id)));
}
