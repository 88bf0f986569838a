// The reading of the "Tracks from a folder" window: the folder or every
// connected music folder indexed one after another, then matched to the
// catalogue's tracks into a model of what is ready and what to ask.
import { folderDisplayName } from '../card/files/locationTrails';
import { isPlaceReachable } from '../card/files/placeState';
import { translate } from '../i18n';
import { withoutLeftOutFiles } from '../scan/findingFiles';
import { initialAnswers } from '../scan/linkPlan';
import { buildLinkQuestions } from '../scan/linkQuestions';
import type { LinkAnswers, LinkModel, LinkScope, LinkTrack } from '../scan/linkRecords';
import { findPlacePairs, type PlacePair } from '../scan/placePairs';
import type { FolderScan, PlaceIndexOut, VolumeOut } from '../scan/records';
import { runScan } from '../scan/runScan';
import { listenEvent } from '../shell/host';
import type { CatalogDb } from '../store/db/catalogDb';
import { loadFileAnswers } from '../store/files/fileAnswers';
import { loadPlaces, type MusicFolder } from '../store/files/places';
import { loadTrackFileRefs, type TrackFileRefs } from '../store/files/trackFilesRefs';
import { indexPlace, isReadCut, mountedVolumes, pathsExist } from './hostFiles';
import { belongsToNewTracks } from './folderScanGroups';
import { storePlaceIndexes } from './placeIndexes';

export interface FolderScanLoaded {
  model: LinkModel;
  indexes: PlaceIndexOut[];
  catalog: LinkTrack[];
  refs: TrackFileRefs[];
  places: MusicFolder[];
  /** Display names of music folders not connected. */
  off: string[];
  pairs: PlacePair[];
  /** Whether the new tracks start ticked. */
  ticked: boolean;
  answers: LinkAnswers;
  /** Files left out as not music, with why. */
  skipped: FolderScan['skipped'];
  /** Answers stored for files and place pairs ("out", "not-copies"). */
  fileAnswers: Map<string, string>;
}

/** No music folder could be read; the message says why. */
class NoFolderRead extends Error {
  override readonly name = 'NoFolderRead';
}

/** The text a reading stopped with: the index's stop message or why no folder was read, else the general one. */
export function readingFailureText(error: unknown): string {
  if (isReadCut(error) || error instanceof NoFolderRead) return error.message;
  return translate('Couldn’t read the folder. Check the drive is connected, then try again.');
}

/** A track as matching reads it: its names, folder and linked files with the project file. */
export function linkTrackOf(ref: TrackFileRefs): LinkTrack {
  const files = ref.files.map((file) => file.path).filter((path): path is string => path !== null);
  if (ref.projectFile) files.push(ref.projectFile);
  return { id: ref.id, title: ref.title, names: ref.names, catalogNo: ref.catalogNo, year: ref.year, folder: ref.folderPath, files };
}

/** File sizes by path from the indexes; 0 when unknown. */
export function sizeLookup(indexes: readonly PlaceIndexOut[]): (path: string) => number {
  const sizes = new Map(indexes.flatMap((index) => [...index.audio, ...index.archives].map((file) => [file.path, file.size] as const)));
  return (path) => sizes.get(path) ?? 0;
}

/** The key a place pair's "They are not copies" answer is stored under. */
export function placePairAnswerKey(pair: PlacePair): string {
  return `pair:${[pair.a.path, pair.b.path].sort().join('|')}`;
}

async function safely<T>(read: () => Promise<T>, fallback: T): Promise<T> {
  try {
    return await read();
  } catch {
    return fallback;
  }
}

export interface ReadOptions {
  db: CatalogDb;
  scope: LinkScope;
  path: string;
  tickNew?: boolean;
  onStatus(text: string): void;
  /** False once the window closed: the reading stops using its results. */
  isCurrent(): boolean;
}

/**
 * Reads, matches and builds the window's model. Rejects with the index's
 * ReadCut when a walk stopped part way, with NoFolderRead when no music
 * folder could be read, or with the bridge's or the scan worker's error; `readingFailureText`
 * gives the text to show.
 */
export async function readFolderScan({ db, scope, path, tickNew, onStatus, isCurrent }: ReadOptions): Promise<FolderScanLoaded> {
  let reading = { root: '', name: '' };
  const stopListening = await listenEvent<{ done?: number; root?: string }>('place-index-progress', (event) => {
    if (!isCurrent() || event.payload?.root !== reading.root) return;
    onStatus(translate('Reading {name}… {n} files', { name: reading.name, n: event.payload.done ?? 0 }));
  });
  try {
    const places = await loadPlaces(db);
    const indexes: PlaceIndexOut[] = [];
    const off: string[] = [];
    const read = async (root: string) => {
      reading = { root, name: folderDisplayName(root) };
      onStatus(translate('Reading {name}…', { name: reading.name }));
      return indexPlace(root);
    };
    if (scope === 'all') {
      onStatus(translate('Reading your music folders…'));
      const volumes = await safely<VolumeOut[]>(mountedVolumes, []);
      const exists = await safely(() => pathsExist(places.map((place) => place.path)), new Map<string, boolean>());
      for (const place of places) {
        if (!isCurrent()) break;
        if (!isPlaceReachable(place, exists.get(place.path) === true, volumes)) {
          off.push(folderDisplayName(place.path));
          continue;
        }
        try {
          indexes.push(await read(place.path));
        } catch (error) {
          if (isReadCut(error)) throw error;
          off.push(folderDisplayName(place.path));
        }
      }
      if (indexes.length === 0) {
        throw new NoFolderRead(places.length > 0 ? translate('None of your music folders is connected.') : translate('Add a music folder first.'));
      }
    } else {
      indexes.push(await read(path));
    }
    storePlaceIndexes(indexes);
    onStatus(translate('Matching files to tracks…'));

    const refs = await loadTrackFileRefs(db);
    const catalog = refs.map(linkTrackOf);
    const fileAnswers = await safely(() => loadFileAnswers(db), new Map<string, string>());
    const copies = new Set(places.filter((place) => place.backupOf !== null).map((place) => place.path));
    const used = scope === 'all' ? indexes.filter((index) => !copies.has(index.root)) : indexes;
    const scan = withoutLeftOutFiles(await runScan({ kind: 'findings', indexes: used }), fileAnswers);
    const model = buildLinkQuestions(scan, catalog, scope, sizeLookup(used));
    const linkedFolders = catalog.map((track) => track.folder).filter((folder): folder is string => folder !== null);
    const pairs = scope === 'all' ? findPlacePairs(model, places, linkedFolders).filter((pair) => !fileAnswers.has(placePairAnswerKey(pair))) : [];

    const forNew = model.questions.every((question) => belongsToNewTracks(question, model));
    const ticked = (tickNew ?? scope === 'folder') || (model.ready.length === 0 && forNew);
    const answers = initialAnswers(model, ticked ? 'folder' : scope);
    if (!ticked) for (const finding of model.fresh) answers.fresh[finding.id] = { ...answers.fresh[finding.id], on: false };
    return { model, indexes, catalog, refs, places, off, pairs, ticked, answers, skipped: scan.skipped, fileAnswers };
  } finally {
    stopListening();
  }
}
