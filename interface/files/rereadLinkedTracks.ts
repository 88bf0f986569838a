// The one-time re-read of linked tracks under the current file-matching rule,
// once per catalogue, marked done in app_state when every music folder was read.
import { translatePlural, translate } from '../i18n';
import { planReread } from '../scan/rereadPlan';
import { runScan } from '../scan/runScan';
import type { CatalogDb } from '../store/db/catalogDb';
import { chunks } from '../store/db/sql';
import { loadPlaces } from '../store/files/places';
import { saveTrackFiles } from '../store/files/trackFiles';
import { loadTrackFileRefs } from '../store/files/trackFilesRefs';
import { applySnapshotPairs, diffTrackSnapshots, snapshotTrack, type SnapshotPair } from '../store/undo/snapshotsTrack';
import { fileKeyOf, readFileKey } from './fileKey';
import { readAudio } from './hostFiles';
import { placeIndexes } from './placeIndexes';
import { filesChecksSettled } from './runFilesCheck';

export const TRACK_RULE_READ = 'track_rule_read';
const LENGTH_BATCH = 200;

export interface Reread {
  line: string;
  trackIds: string[];
  undo: () => Promise<void>;
  redo: () => Promise<void>;
}

async function isDone(db: CatalogDb): Promise<boolean> {
  try {
    const rows = await db.select('SELECT value FROM app_state WHERE key = ?', [TRACK_RULE_READ]);
    return rows.length > 0;
  } catch {
    return false;
  }
}

function rereadLine(added: number, removed: number, tracksAdded: number): string {
  const parts = [translate('quillmar read your linked tracks again by the new rule.')];
  if (added > 0) parts.push(translatePlural(tracksAdded, '{n} track got files it was missing.', '{n} tracks got files they were missing.'));
  if (removed > 0) parts.push(translatePlural(removed, '{n} file that was not theirs came off.', '{n} files that were not theirs came off.'));
  if (added === 0 && removed === 0) parts.push(translate('Some files changed their kind.'));
  return parts.join(' ');
}

/**
 * Reads the linked tracks again against the cached indexes and saves the
 * tracks whose files change, unless their file links changed since they were
 * read (those are left for a later run, which then still counts as not done).
 * Marks the catalogue done only when every music folder that is no backup had
 * a cached index. Rejects with the bridge's or the scan worker's error;
 * tracks saved stay saved.
 */
export async function rereadLinkedTracks(db: CatalogDb, onReread: (reread: Reread) => void, isLive: () => boolean): Promise<void> {
  if (!isLive() || (await isDone(db))) return;
  await filesChecksSettled();
  if (!isLive()) return;
  const places = (await loadPlaces(db)).filter((place) => !place.backupOf);
  const cache = placeIndexes();
  const indexes = places.map((place) => cache.get(place.path)).filter((index) => index !== undefined);
  if (indexes.length === 0) return;
  const tracks = await loadTrackFileRefs(db);
  const plan = planReread(tracks, await runScan({ kind: 'findings', indexes }), indexes);
  const paths = plan.flatMap((change) => change.files.filter((file) => file.kind === 'version' || file.kind === 'stem').map((file) => file.path));
  const lengths = new Map<string, number | null>();
  const present = new Set<string>();
  for (const batch of chunks([...new Set(paths)], LENGTH_BATCH)) {
    if (!isLive()) return;
    for (const answer of await readAudio(batch)) {
      lengths.set(answer.path, answer.duration_secs);
      present.add(answer.path);
    }
  }
  const byId = new Map(tracks.map((track) => [track.id, track]));
  const pairs: SnapshotPair[] = [];
  let skipped = false;
  let added = 0;
  let removed = 0;
  let tracksAdded = 0;
  for (const change of plan) {
    if (!isLive()) return;
    if ((await readFileKey(db, change.trackId)) !== fileKeyOf(byId.get(change.trackId)!)) {
      skipped = true;
      continue;
    }
    const before = await snapshotTrack(db, change.trackId);
    await saveTrackFiles(db, change.trackId, {
      files: change.files.map((file) => ({ ...file, durationSecs: lengths.get(file.path) ?? null, cloud: !present.has(file.path) || lengths.get(file.path) === null })),
      projectFile: change.projectFile,
      projectFolder: change.projectFolder,
      stemsFolder: change.stemsFolder,
      versionsFolder: change.versionsFolder,
      updateDurations: true,
      neverShrink: true,
    });
    const after = await snapshotTrack(db, change.trackId);
    const diff = diffTrackSnapshots(before, after);
    if (!diff) continue;
    pairs.push({ before, after, change: diff });
    added += change.added;
    removed += change.removed;
    if (change.added > 0) tracksAdded += 1;
  }
  if (!skipped && indexes.length === places.length) {
    await db.execute(
      "INSERT INTO app_state (key, value, updated_at) VALUES (?, '1', datetime('now')) ON CONFLICT(key) DO UPDATE SET value = excluded.value, updated_at = excluded.updated_at",
      [TRACK_RULE_READ],
    );
  }
  if (pairs.length === 0) return;
  onReread({
    line: rereadLine(added, removed, tracksAdded),
    trackIds: pairs.map((pair) => pair.before.trackId),
    undo: () => applySnapshotPairs(db, [...pairs].reverse(), true),
    redo: () => applySnapshotPairs(db, pairs, false),
  });
}
