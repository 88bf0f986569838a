// Writes of a track's folder links: state, project file, removing and
// detaching files, following moved folders and applying prepared relinks.
import type { CatalogDb } from '../db/catalogDb';
import type { SqlValue } from '../db/sqlValues';
import { newId, textOrNull } from '../db/sql';
import type { FileKind } from './trackFilesLabels';
import { baseName, fileStem, isPathWithin, movedPath, newPaths } from '../../scan/paths';

/** Sets files_state on each track, one statement per track, without a time stamp. Rejects with the bridge's error. */
export async function setFilesState(db: CatalogDb, trackIds: readonly string[], state: string | null): Promise<void> {
  for (const id of trackIds) await db.execute('UPDATE tracks SET files_state = ? WHERE id = ?', [state, id]);
}

/** Sets the project file, chosen by hand when a path is given. Rejects with the bridge's error. */
export async function setProjectFile(db: CatalogDb, trackId: string, path: string | null): Promise<void> {
  await db.execute("UPDATE tracks SET project_file = ?, project_file_manual = ?, updated_at = datetime('now') WHERE id = ?", [
    path,
    path === null ? 0 : 1,
    trackId,
  ]);
}

export interface MissingFiles {
  paths: readonly string[];
  versionsFolder?: boolean;
  stemsFolder?: boolean;
  project?: boolean;
  ok?: boolean;
}

/** Deletes the track's rows of the missing paths and clears the missing links. Rejects with the bridge's error. */
export async function removeMissingFiles(db: CatalogDb, trackId: string, missing: MissingFiles): Promise<void> {
  if (missing.paths.length > 0) {
    await db.execute('DELETE FROM track_versions WHERE track_id = ? AND path IN (SELECT value FROM json_each(?))', [
      trackId,
      JSON.stringify(missing.paths),
    ]);
  }
  const sets: string[] = [];
  if (missing.versionsFolder) sets.push('folder_path = NULL');
  if (missing.stemsFolder) sets.push('stems_folder = NULL');
  if (missing.project) sets.push('project_file = NULL', 'project_file_manual = 0');
  if (missing.ok) sets.push("files_state = 'ok'");
  sets.push("updated_at = datetime('now')");
  await db.execute(`UPDATE tracks SET ${sets.join(', ')} WHERE id = ?`, [trackId]);
}

/**
 * Unlinks every file of the track. A project file chosen by hand stays only
 * when the track had a folder. Rejects with the bridge's error.
 */
export async function detachTrackFiles(db: CatalogDb, trackId: string): Promise<void> {
  const [row] = await db.select('SELECT folder_path, project_file_manual FROM tracks WHERE id = ?', [trackId]);
  const keepProject = Number(row?.project_file_manual) === 1 && textOrNull(row?.folder_path) !== null;
  await db.execute('DELETE FROM track_versions WHERE track_id = ?', [trackId]);
  await db.execute(
    'UPDATE tracks SET folder_path = NULL, project_folder = NULL, stems_folder = NULL, files_state = NULL, ' +
      (keepProject ? '' : 'project_file = NULL, project_file_manual = 0, ') +
      "updated_at = datetime('now') WHERE id = ?",
    [trackId],
  );
}

const FOLDER_COLUMNS = ['folder_path', 'project_folder', 'project_file', 'stems_folder'] as const;

/**
 * Rewrites every link that lies within `oldFolder` to the same place under
 * `newFolder`, on the listed tracks or on all; answers how many tracks
 * changed. Rejects with the bridge's error; tracks already written stay.
 */
export async function rewriteTrackPaths(
  db: CatalogDb,
  oldFolder: string,
  newFolder: string,
  trackIds?: readonly string[] | null,
): Promise<number> {
  const columns = `id, ${FOLDER_COLUMNS.join(', ')}`;
  const tracks = trackIds
    ? await db.select(`SELECT ${columns} FROM tracks WHERE id IN (SELECT value FROM json_each(?))`, [JSON.stringify(trackIds)])
    : await db.select(`SELECT ${columns} FROM tracks`);
  const follow = (path: unknown): string | null => {
    const text = textOrNull(path);
    return text !== null && isPathWithin(text, oldFolder) ? movedPath(text, oldFolder, newFolder) : text;
  };
  let changed = 0;
  for (const track of tracks) {
    if (!FOLDER_COLUMNS.some((column) => follow(track[column]) !== textOrNull(track[column]))) continue;
    await db.execute(
      `UPDATE tracks SET ${FOLDER_COLUMNS.map((column) => `${column} = ?`).join(', ')}, updated_at = datetime('now') WHERE id = ?`,
      [...FOLDER_COLUMNS.map((column) => follow(track[column])), String(track.id)],
    );
    const rows = await db.select<{ id: string; path: string | null }>(
      'SELECT id, path FROM track_versions WHERE track_id = ?',
      [String(track.id)],
    );
    for (const row of rows) {
      const path = follow(row.path);
      if (path !== row.path) await db.execute('UPDATE track_versions SET path = ? WHERE id = ?', [path, row.id]);
    }
    changed += 1;
  }
  return changed;
}

export interface Relink {
  trackId: string;
  /** The track's folder_path when the relink was prepared. */
  from: string | null;
  folderPath: string | null;
  projectFolder: string | null;
  projectFile: string | null;
  stemsFolder: string | null;
  rows: ReadonlyArray<{ id: string; path: string }>;
  drop: readonly string[];
  add: ReadonlyArray<{ path: string; kind: FileKind; size: number | null }>;
}

/**
 * Applies prepared relinks and answers the ids of the tracks relinked. A
 * relink whose track's folder changed since it was prepared is skipped.
 * Rejects with the bridge's error; relinks already applied stay.
 */
export async function applyRelinks(db: CatalogDb, relinks: readonly Relink[]): Promise<string[]> {
  const relinked: string[] = [];
  for (const relink of relinks) {
    const [track] = await db.select('SELECT folder_path FROM tracks WHERE id = ?', [relink.trackId]);
    if (!track || textOrNull(track.folder_path) !== relink.from) continue;
    const rows = await db.select<{ id: string; path: string | null; kind: string; sort_order: number }>(
      'SELECT id, path, kind, sort_order FROM track_versions WHERE track_id = ?',
      [relink.trackId],
    );
    const dropped = new Set(relink.drop);
    const renamed = new Map(relink.rows.map((row) => [row.id, row.path]));
    const kept = rows.filter((row) => !dropped.has(row.id));
    const added = newPaths(relink.add, kept.map((row) => renamed.get(row.id) ?? row.path));

    const sets = ['folder_path = ?', 'project_folder = ?', 'project_file = ?', 'stems_folder = ?', "files_state = 'ok'"];
    if (added.some((file) => file.kind === 'stem') && !kept.some((row) => row.kind === 'stem')) sets.push('stems = 1');
    sets.push("updated_at = datetime('now')");
    await db.execute(`UPDATE tracks SET ${sets.join(', ')} WHERE id = ?`, [
      relink.folderPath,
      relink.projectFolder,
      relink.projectFile,
      relink.stemsFolder,
      relink.trackId,
    ]);
    for (const [id, path] of renamed) {
      await db.execute('UPDATE track_versions SET path = ? WHERE id = ? AND track_id = ?', [path, id, relink.trackId]);
    }
    if (dropped.size > 0) {
      await db.execute('DELETE FROM track_versions WHERE track_id = ? AND id IN (SELECT value FROM json_each(?))', [
        relink.trackId,
        JSON.stringify([...dropped]),
      ]);
    }
    const top = Math.max(-1, ...rows.map((row) => Number(row.sort_order)));
    for (const [index, file] of added.entries()) {
      const values: SqlValue[] = [newId(), relink.trackId, fileStem(file.path), baseName(file.path), top + 1 + index];
      await db.execute(
        'INSERT INTO track_versions (id, track_id, label, duration, file, sort_order, kind, kind_manual, path, size) ' +
          'VALUES (?, ?, ?, NULL, ?, ?, ?, 0, ?, ?)',
        [...values, file.kind, file.path, file.size],
      );
    }
    relinked.push(relink.trackId);
  }
  return relinked;
}
