// What the main window's loader gives the player for a track: its version
// files, in their stored order, with their lengths.
import type { CatalogDb } from '../store/db/catalogDb';
import { parseDuration } from '../store/files/durationText';
import { loadTrackVersions } from '../store/files/trackFiles';
import { fileStem } from '../scan/paths';
import type { PlayerItem } from './playerState';

/**
 * The track's playable versions: version rows that have a file, labelled as
 * stored (else by the file's name). Reads track_versions; rejects with the
 * bridge's error.
 */
export async function loadPlayerVersions(db: CatalogDb, trackId: string): Promise<PlayerItem[]> {
  const rows = await loadTrackVersions(db, trackId);
  return rows.flatMap((row) =>
    row.kind === 'version' && row.path
      ? [{ id: row.id, path: row.path, label: row.label ?? fileStem(row.path), secs: parseDuration(row.duration), kind: 'version' as const }]
      : [],
  );
}
