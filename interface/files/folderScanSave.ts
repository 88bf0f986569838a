// Saving the "Tracks from a folder" window: lengths read in batches, each
// link and extra version written with its snapshots, the new tracks made in
// their list, the copy marks and the answers kept, and one undo step that
// takes the whole save back.
import { translate } from '../i18n';
import { findingFileRows } from '../scan/findingFiles';
import { planFromAnswers } from '../scan/linkPlan';
import type { LinkAnswers, LinkModel, LinkPlan } from '../scan/linkRecords';
import type { PlacePair } from '../scan/placePairs';
import type { FoundFiles, PlaceIndexOut } from '../scan/records';
import { createList, deleteList } from '../store/catalog/lists';
import type { CatalogList } from '../store/catalog/catalogTypes';
import type { CatalogDb } from '../store/db/catalogDb';
import { saveFileAnswers } from '../store/files/fileAnswers';
import { setPlaceBackupOf } from '../store/files/places';
import { addTrackVersions, saveTrackFiles, type FoundFile } from '../store/files/trackFiles';
import { todayIso } from '../store/tracks/dates';
import { addTracksFromFolders, deleteTrackRows } from '../store/tracks/tracks';
import { restoreSnapshotRows, snapshotList, snapshotTracks, type RowSnapshot } from '../store/undo/snapshots';
import { applySnapshotPairs, applyTrackSnapshot, diffTrackSnapshots, snapshotTrack, touchAfterSnapshots, type SnapshotPair } from '../store/undo/snapshotsTrack';
import { pairChoices } from './folderScanQuestions';
import { pairKey, savedMessage, type PairAnswers } from './folderScanGroups';
import { readAudio } from './hostFiles';
import { placePairAnswerKey, sizeLookup } from './folderScanRead';

/** Paths per `read_audio` call. */
export const LENGTH_BATCH = 200;

/** Where new tracks go: an existing list (null for Unfiled) or the name of a list to make. */
export type Destination = { listId: string | null } | { newName: string };

export interface SaveInput {
  db: CatalogDb;
  model: LinkModel;
  answers: LinkAnswers;
  indexes: readonly PlaceIndexOut[];
  pairs: readonly PlacePair[];
  pairAnswers: PairAnswers;
  lists: readonly CatalogList[];
  destination: Destination;
  stage: 'catalog' | 'in_progress';
  titleOf(trackId: string): string;
  onProgress(done: number, total: number): void;
}

export interface SaveOutcome {
  newIds: string[];
  linked: number;
  /** The undo step's message; empty when nothing was added or linked. */
  message: string;
  /** Set when the save stopped part way: the text to show. */
  stopped: string | null;
  undo(): Promise<void>;
  redo(): Promise<void>;
}

/** The plan of the answers, with file sizes from the indexes. */
export function folderScanPlan(model: LinkModel, answers: LinkAnswers, indexes: readonly PlaceIndexOut[]): LinkPlan {
  return planFromAnswers(model, answers, sizeLookup(indexes));
}

/**
 * Lengths of the files in seconds, read `LENGTH_BATCH` paths at a time; a file
 * still in the cloud maps to null, one that cannot be read is left out.
 * Rejects with the bridge's error.
 */
export async function readLengths(paths: readonly string[]): Promise<Map<string, number | null>> {
  const lengths = new Map<string, number | null>();
  const unique = [...new Set(paths)];
  for (let at = 0; at < unique.length; at += LENGTH_BATCH) {
    for (const file of await readAudio(unique.slice(at, at + LENGTH_BATCH))) lengths.set(file.path, file.cloud ? null : file.duration_secs);
  }
  return lengths;
}

function timedPaths(files: FoundFiles): string[] {
  return [...files.versions, ...files.stems].map((file) => file.path);
}

/** Writes the files over the track's links, keeping lengths that would shrink. Rejects with the bridge's error. */
function linkFiles(db: CatalogDb, trackId: string, files: FoundFiles, lengths: ReadonlyMap<string, number | null>): Promise<void> {
  return saveTrackFiles(db, trackId, {
    files: findingFileRows(files, lengths),
    projectFile: files.projectFile,
    projectFolder: files.projectFolder,
    stemsFolder: files.stemsFolder,
    versionsFolder: files.versionsFolder,
    updateDurations: true,
    neverShrink: true,
  });
}

/** Paths the answers leave out of every later scan. */
export function leftOutPaths(model: LinkModel, answers: LinkAnswers): string[] {
  const out: string[] = [];
  for (const question of model.questions) {
    const answer = answers.questions[question.key];
    if (answer === undefined) continue;
    if (question.kind === 'unnamed' && answer === 'out') out.push(...question.files);
    if ((question.kind === 'project' || question.kind === 'shared') && answer === 'leave') out.push(question.file);
    if (question.kind === 'pairs' && answer === 'leave') out.push(...question.renders);
    if (question.kind === 'pairs' && answer !== 'leave') {
      const choices = pairChoices(answer, question.proposed);
      question.renders.forEach((render, i) => {
        if (choices[i] === null) out.push(render);
      });
    }
    if (question.kind === 'mashup' && answer === 'out') out.push(...question.finding.files.versions.map((file) => file.path));
    if (question.kind === 'stems' && answer === 'out') out.push(...question.files.map((file) => file.path));
  }
  return out;
}

/** Copy marks of place pairs answered with a folder: the other one, when it holds no tracks of its own. */
function copyMarks(pairs: readonly PlacePair[], pairAnswers: PairAnswers): { id: string; of: string }[] {
  const marks: { id: string; of: string }[] = [];
  for (const pair of pairs) {
    const to = pairAnswers[pairKey(pair)]?.to;
    if (to === undefined || to === null) continue;
    const [chosen, other, otherOwn] = to === pair.a.id ? [pair.a, pair.b, pair.bOwn] : [pair.b, pair.a, pair.aOwn];
    if (otherOwn === 0) marks.push({ id: other.id, of: chosen.id });
  }
  return marks;
}

function errorText(error: unknown): string {
  return error instanceof Error ? error.message : String(error);
}

/** The list the new tracks go to: the chosen one, an existing one of the typed name, else one made now. */
async function destinationList(db: CatalogDb, destination: Destination, lists: readonly CatalogList[]): Promise<{ listId: string | null; made: string | null }> {
  if ('listId' in destination) return { listId: destination.listId, made: null };
  const name = destination.newName.trim();
  const known = lists.find((list) => list.name.trim().toLowerCase() === name.toLowerCase());
  if (known) return { listId: known.id, made: null };
  const id = await createList(db, name, null);
  return { listId: id, made: id };
}

/**
 * Runs the save. Writes stop at the first failing track; what was written
 * before stays, with its undo, and the failing track is put back as it was.
 * Never rejects: a failure is in `stopped`.
 */
export async function saveFolderScan(input: SaveInput): Promise<SaveOutcome> {
  const { db, model, answers, indexes } = input;
  const plan = folderScanPlan(model, answers, indexes);
  const pairs: SnapshotPair[] = [];
  const newIds: string[] = [];
  const marks = copyMarks(input.pairs, input.pairAnswers);
  let madeList: string | null = null;
  let stopped: string | null = null;
  const total = plan.link.length + plan.add.length + plan.more.length;
  let done = 0;
  const step = () => input.onProgress(++done, total);
  input.onProgress(0, total);

  /** Writes one track between two snapshots; a failure puts the track back and stops. */
  const writeTrack = async (trackId: string, write: () => Promise<unknown>) => {
    const before = await snapshotTrack(db, trackId);
    try {
      await write();
    } catch (error) {
      const after = await snapshotTrack(db, trackId).catch(() => null);
      const change = after && diffTrackSnapshots(before, after);
      if (after && change) await applyTrackSnapshot(db, before, after, change).catch(() => {});
      throw error;
    }
    const after = await snapshotTrack(db, trackId);
    const change = diffTrackSnapshots(before, after);
    if (change) pairs.push({ before, after, change });
  };

  let stoppedAt: string | null = null;
  try {
    const lengths = await readLengths([
      ...plan.link.flatMap((entry) => timedPaths(entry.files)),
      ...plan.add.flatMap((entry) => timedPaths(entry.files)),
      ...plan.more.flatMap((entry) => entry.files.map((file) => file.path)),
    ]);
    for (const entry of plan.link) {
      stoppedAt = entry.trackId;
      await writeTrack(entry.trackId, () => linkFiles(db, entry.trackId, entry.files, lengths));
      step();
    }
    for (const entry of plan.more) {
      stoppedAt = entry.trackId;
      const rows = entry.files.map((file): FoundFile => {
        const known = lengths.has(file.path);
        return { path: file.path, size: file.size, kind: 'version', durationSecs: known ? lengths.get(file.path)! : null, cloud: known && lengths.get(file.path) === null };
      });
      await writeTrack(entry.trackId, () => addTrackVersions(db, entry.trackId, rows));
      step();
    }
    stoppedAt = null;
    if (plan.add.length > 0) {
      const list = await destinationList(db, input.destination, input.lists);
      madeList = list.made;
      await addTracksFromFolders(
        db,
        plan.add.map((entry) => ({ title: entry.title, folderPath: entry.folder ?? '', durations: null, versions: [] })),
        { listId: list.listId, stage: input.stage, catalogDate: todayIso() },
        (id) => newIds.push(id),
      );
      for (const [i, entry] of plan.add.entries()) {
        await linkFiles(db, newIds[i], entry.files, lengths);
        step();
      }
    }
  } catch (error) {
    stopped = stoppedAt
      ? translate('Stopped at “{name}”. Open the window again for the rest.', { name: input.titleOf(stoppedAt) || translate('Untitled') })
      : translate('Stopped: {error}', { error: errorText(error) });
    console.error('Tracks from a folder:', error);
  }

  try {
    for (const mark of marks) await setPlaceBackupOf(db, mark.id, mark.of);
    if (!stopped) {
      const notCopies = input.pairs.filter((pair) => input.pairAnswers[pairKey(pair)]?.to === null).map(placePairAnswerKey);
      if (notCopies.length > 0) await saveFileAnswers(db, notCopies, 'not-copies');
      const out = leftOutPaths(model, answers);
      if (out.length > 0) await saveFileAnswers(db, out, 'out');
    }
    await touchAfterSnapshots(db, pairs);
  } catch (error) {
    stopped ??= translate('Stopped: {error}', { error: errorText(error) });
    console.error('Tracks from a folder:', error);
  }

  const linkedIds = new Set(pairs.map((pair) => pair.before.trackId));
  let removed: { tracks: RowSnapshot; list: RowSnapshot | null } | null = null;
  const undo = async () => {
    await applySnapshotPairs(db, [...pairs].reverse(), true);
    for (const mark of marks) await setPlaceBackupOf(db, mark.id, null);
    const tracks = await snapshotTracks(db, newIds);
    await deleteTrackRows(db, newIds);
    let list: RowSnapshot | null = null;
    if (madeList !== null) {
      const [{ n }] = await db.select('SELECT COUNT(*) AS n FROM tracks WHERE list_id = ?', [madeList]);
      if (Number(n) === 0) {
        list = await snapshotList(db, madeList);
        await deleteList(db, madeList);
      }
    }
    removed = { tracks, list };
  };
  const redo = async () => {
    if (removed?.list) await restoreSnapshotRows(db, removed.list);
    if (removed) await restoreSnapshotRows(db, removed.tracks);
    await applySnapshotPairs(db, pairs, false);
    for (const mark of marks) await setPlaceBackupOf(db, mark.id, mark.of);
  };
  const linked = linkedIds.size;
  return { newIds, linked, message: savedMessage(newIds.length, linked), stopped, undo, redo };
}
