// A track's file key: its folders and its version rows by id. Two equal keys
// mean nobody changed the track's file links in between.
import type { CatalogDb } from '../store/db/catalogDb';
import { textOrNull } from '../store/db/sql';
import type { TrackFileRefs } from '../store/files/trackFilesRefs';

interface KeyRow {
  id: string;
  path: string | null;
  kind: string;
  kindManual: boolean;
}

function keyOf(folderPath: string | null, stemsFolder: string | null, projectFolder: string | null, rows: readonly KeyRow[]): string {
  const sorted = [...rows].sort((a, b) => (a.id < b.id ? -1 : a.id > b.id ? 1 : 0));
  return JSON.stringify([folderPath, stemsFolder, projectFolder, sorted.map((row) => [row.id, row.path, row.kind, row.kindManual ? 1 : 0])]);
}

/** The key of the track as its references were read. */
export function fileKeyOf(track: TrackFileRefs): string {
  return keyOf(track.folderPath, track.stemsFolder, track.projectFolder, track.files);
}

/** The key of the track as the catalogue holds it now; null when the track is gone. Rejects with the bridge's error. */
export async function readFileKey(db: CatalogDb, trackId: string): Promise<string | null> {
  const [track] = await db.select('SELECT folder_path, stems_folder, project_folder FROM tracks WHERE id = ?', [trackId]);
  if (!track) return null;
  const rows = await db.select('SELECT id, path, kind, kind_manual FROM track_versions WHERE track_id = ?', [trackId]);
  return keyOf(
    textOrNull(track.folder_path),
    textOrNull(track.stems_folder),
    textOrNull(track.project_folder),
    rows.map((row) => ({ id: String(row.id), path: textOrNull(row.path), kind: String(row.kind), kindManual: Number(row.kind_manual) === 1 })),
  );
}
