// Writing a files check's changes: snapshots first, each track written only
// while nobody changed its file links since they were read, one summary, and
// undo and redo of what the check changed (states are not undone).
import { translate, translatePlural } from '../i18n';
import type { FilesChange } from '../scan/filesCheckPlan';
import { countLabel } from '../scan/labels';
import { isPathWithin, parentDir, samePath } from '../scan/paths';
import type { AudioFileOut } from '../scan/records';
import type { CatalogDb } from '../store/db/catalogDb';
import { repointPlace } from '../store/files/places';
import { saveTrackFiles, type FoundFile } from '../store/files/trackFiles';
import { rewriteTrackPaths, setFilesState } from '../store/files/trackFilesLinks';
import type { TrackFileRefs } from '../store/files/trackFilesRefs';
import { folderMoveCount } from '../store/files/placesMoveLog';
import { applyTrackSnapshot, diffTrackSnapshots, snapshotTrack, type SnapshotPair, type TrackSnapshot } from '../store/undo/snapshotsTrack';
import { fileKeyOf, readFileKey } from './fileKey';
import { readAudio } from './hostFiles';

export interface AppliedFiles {
  summary: string | null;
  /** Tracks written by relinks and file changes. */
  touched: string[];
  undo: () => Promise<void>;
  redo: () => Promise<void>;
}

interface FileNote {
  title: string;
  added: number;
  removed: number;
  changed: number;
}

type PlaceMove = Extract<FilesChange, { kind: 'placeMoved' }>;

function trackFolders(track: TrackFileRefs): string[] {
  return [track.folderPath, track.projectFolder, track.projectFile, track.stemsFolder].filter((path): path is string => path !== null);
}

function fileSummary(notes: readonly FileNote[]): string[] {
  if (notes.length > 3) {
    const lines: string[] = [];
    const count = (pick: (note: FileNote) => number) => notes.filter((note) => pick(note) > 0).length;
    const added = count((note) => note.added);
    const removed = count((note) => note.removed);
    const changed = count((note) => note.changed);
    if (added > 0) lines.push(translatePlural(added, 'New files in {n} track.', 'New files in {n} tracks.'));
    if (removed > 0) lines.push(translatePlural(removed, 'Files gone in {n} track.', 'Files gone in {n} tracks.'));
    if (changed > 0) lines.push(translatePlural(changed, 'Files changed in {n} track.', 'Files changed in {n} tracks.'));
    return lines;
  }
  return notes.flatMap((note) => {
    const lines: string[] = [];
    const add = countLabel(note.added, 'new file', 'new files');
    const gone = countLabel(note.removed, 'file', 'files');
    if (note.added > 0 && note.removed > 0) lines.push(translate('{add} and {gone} gone in {title}.', { add, gone, title: note.title }));
    else if (note.added > 0) lines.push(translate('{add} in {title}.', { add, title: note.title }));
    else if (note.removed > 0) lines.push(translate('{gone} gone from {title}.', { gone, title: note.title }));
    if (note.changed > 0) lines.push(translate('{files} changed in {title}.', { files: countLabel(note.changed, 'file', 'files'), title: note.title }));
    return lines;
  });
}

/** The snapshot as if taken now, so our own undo and redo, which move the music folders themselves, do not follow those moves again. */
function asOfNow(snapshot: TrackSnapshot): TrackSnapshot {
  return { ...snapshot, movesAt: folderMoveCount() };
}

/**
 * Writes the changes in order. A track whose file key differs from the one
 * its references were read with was changed meanwhile: its changes are
 * skipped and planned again at the next check. Rejects with the bridge's
 * error; what was written before the failure stays.
 */
export async function applyFilesChanges(
  db: CatalogDb,
  changes: readonly FilesChange[],
  tracks: readonly TrackFileRefs[],
  readLengths: (paths: readonly string[]) => Promise<AudioFileOut[]> = readAudio,
): Promise<AppliedFiles> {
  const byId = new Map(tracks.map((track) => [track.id, track]));
  const written = new Set<string>();
  const stateOnly = new Set<string>();
  const placeMoves = changes.filter((change): change is PlaceMove => change.kind === 'placeMoved');
  for (const change of changes) {
    if (change.kind === 'files') written.add(change.trackId);
    if (change.kind === 'relink') for (const id of change.trackIds) written.add(id);
  }
  for (const change of changes) if (change.kind === 'state') for (const id of change.trackIds) if (!written.has(id)) stateOnly.add(id);
  for (const track of tracks) {
    if (placeMoves.some((move) => trackFolders(track).some((path) => isPathWithin(path, move.fromPath)))) written.add(track.id);
  }
  const before = new Map<string, TrackSnapshot>();
  for (const id of [...written, ...stateOnly]) if (byId.has(id) && !before.has(id)) before.set(id, await snapshotTrack(db, id));

  const expected = new Map(tracks.map((track) => [track.id, fileKeyOf(track)]));
  const unchanged = async (id: string) => expected.has(id) && (await readFileKey(db, id)) === expected.get(id);
  const refresh = async (id: string) => {
    const key = await readFileKey(db, id);
    if (key !== null) expected.set(id, key);
  };
  const skipped = new Set<string>();
  const touched = new Set<string>();
  const relinkLines: string[] = [];
  const notes: FileNote[] = [];

  for (const change of changes) {
    if (change.kind === 'placeMoved') {
      await rewriteTrackPaths(db, change.fromPath, change.toPath);
      await repointPlace(db, change.placeId, change.toPath, change.toRoot, { name: change.toName });
      for (const track of tracks) if (trackFolders(track).some((path) => isPathWithin(path, change.fromPath))) await refresh(track.id);
    } else if (change.kind === 'relink') {
      const ids: string[] = [];
      for (const id of change.trackIds) {
        if (await unchanged(id)) ids.push(id);
        else skipped.add(id);
      }
      if (ids.length === 0) continue;
      await rewriteTrackPaths(db, change.from, change.to, ids);
      await setFilesState(db, ids, 'ok');
      for (const id of ids) {
        await refresh(id);
        touched.add(id);
      }
      relinkLines.push(translate('Moved: {tracks} found again.', { tracks: countLabel(ids.length, 'track', 'tracks') }));
    } else if (change.kind === 'files') {
      const track = byId.get(change.trackId);
      if (!track) continue;
      const removing = new Set(change.remove);
      const remaining = track.files.filter((row) => row.path !== null && !removing.has(row.path));
      const answers = await readLengths([...change.add.map((file) => file.path), ...remaining.map((row) => row.path!)]);
      const answerOf = new Map(answers.map((answer) => [answer.path, answer]));
      const stems = new Set(change.stems ?? []);
      const files: FoundFile[] = [
        ...remaining.map((row): FoundFile => {
          const answer = answerOf.get(row.path!);
          return { path: row.path!, size: answer?.size ?? row.size, kind: row.kind, durationSecs: answer?.duration_secs ?? null, cloud: !answer || answer.duration_secs === null };
        }),
        ...change.add.map((file): FoundFile => {
          const answer = answerOf.get(file.path);
          const stem = stems.has(file.path) || (track.stemsFolder !== null && samePath(parentDir(file.path), track.stemsFolder));
          return { path: file.path, size: file.size, kind: stem ? 'stem' : 'version', durationSecs: answer?.duration_secs ?? null, cloud: answer?.duration_secs == null };
        }),
      ];
      const changed = (change.changed ?? []).filter((path) => answerOf.has(path)).length;
      const removed = change.remove.length + track.files.filter((row) => row.path === null).length;
      if (change.add.length === 0 && removed === 0 && changed === 0) continue;
      if (!(await unchanged(track.id))) {
        skipped.add(track.id);
        continue;
      }
      await saveTrackFiles(db, track.id, {
        files,
        projectFile: track.projectFile,
        projectFolder: track.projectFolder,
        stemsFolder: track.stemsFolder,
        versionsFolder: track.folderPath,
        updateDurations: true,
        neverShrink: true,
      });
      await refresh(track.id);
      touched.add(track.id);
      notes.push({ title: track.title, added: change.add.length, removed, changed });
    } else if (change.kind === 'backfill') {
      if (!(await unchanged(change.trackId))) {
        skipped.add(change.trackId);
        continue;
      }
      for (const row of change.rows) {
        await db.execute('UPDATE track_versions SET path = ?, size = ? WHERE id = ? AND path IS NULL', [row.path, row.size, row.id]);
      }
      await refresh(change.trackId);
    } else {
      const ids: string[] = [];
      for (const id of change.trackIds) if (await unchanged(id)) ids.push(id);
      await setFilesState(db, ids, change.state);
    }
  }

  const pairs: SnapshotPair[] = [];
  for (const [id, first] of before) {
    if (stateOnly.has(id) || skipped.has(id)) continue;
    const after = await snapshotTrack(db, id);
    const change = diffTrackSnapshots(first, after);
    if (change) pairs.push({ before: first, after, change });
  }
  const lines = [...relinkLines, ...fileSummary(notes)];
  const undo = async () => {
    for (const pair of pairs) {
      const [target, other] = placeMoves.length > 0 ? [asOfNow(pair.before), asOfNow(pair.after)] : [pair.before, pair.after];
      await applyTrackSnapshot(db, target, other, pair.change, { onlyUnchanged: true });
    }
    for (const move of placeMoves) await repointPlace(db, move.placeId, move.fromPath, move.fromRoot, { name: move.fromName });
  };
  const redo = async () => {
    for (const move of placeMoves) await repointPlace(db, move.placeId, move.toPath, move.toRoot, { name: move.toName });
    for (const pair of pairs) {
      const [target, other] = placeMoves.length > 0 ? [asOfNow(pair.after), asOfNow(pair.before)] : [pair.after, pair.before];
      await applyTrackSnapshot(db, target, other, pair.change, { onlyUnchanged: true });
    }
  };
  return { summary: lines.length > 0 ? lines.join(' ') : null, touched: [...touched], undo, redo };
}
