// Whether a track has files linked and whether they can be reached, and what the player gets of them.
import type { PlayerItem } from '../../player/playerState';
import { parseDuration } from '../../store/files/durationText';
import type { TrackVersionRow } from '../../store/files/trackFiles';
import { baseName } from '../../scan/paths';
import { archivePattern } from '../../scan/projects';

interface LinkedTrack {
  folderPath: string | null;
  projectFile: string | null;
  projectFolder: string | null;
  stemsFolder?: string | null;
  filesState: string | null;
}

/** It has a versions folder, project file, project folder or stems folder. */
export function hasTrackFiles(track: LinkedTrack): boolean {
  return !!(track.folderPath || track.projectFile || track.projectFolder || track.stemsFolder);
}

/** Its files are on a drive not connected or have moved, and it has files linked. */
export function areFilesUnreachable(track: LinkedTrack): boolean {
  return (track.filesState === 'offline' || track.filesState === 'moved') && hasTrackFiles(track);
}

type PlayableRow = Pick<TrackVersionRow, 'id' | 'file' | 'path' | 'duration'>;

function playerItem(row: PlayableRow & { path: string }, label: string, kind: PlayerItem['kind']): PlayerItem {
  return { id: row.id, path: row.path, label, secs: parseDuration(row.duration), kind };
}

const playable = (rows: readonly PlayableRow[]) =>
  rows.filter((row): row is PlayableRow & { path: string } => !!row.path && !archivePattern.test(row.path));

/** Rows with a path that is not an archive: versions by their display label, stems by their file name. */
export function playableItems(
  versions: readonly PlayableRow[],
  labels: ReadonlyMap<string, string>,
  stems: readonly PlayableRow[],
): { versions: PlayerItem[]; stems: PlayerItem[] } {
  return {
    versions: playable(versions).map((row) => playerItem(row, labels.get(row.id) || row.file || '—', 'version')),
    stems: playable(stems).map((row) => playerItem(row, row.file || baseName(row.path), 'stem')),
  };
}
