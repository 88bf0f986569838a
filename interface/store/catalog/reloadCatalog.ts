// The main window's whole read of the catalogue: its reads all at once, the
// state built from each answer as it arrives.
import { loadStages, type Stage } from '../tracks/board';
import type { CatalogDb } from '../db/catalogDb';
import { storedAttributeNames } from '../attributeNames';
import { loadLists, loadListPlatformMap, loadVisiblePlatforms } from './catalogReads';
import { sendCatalogTrackQueries, setSearchSources, trackBuild, type PendingAnswers, type Pause, type SearchIndex } from './catalogTracks';
import type { CatalogList, CatalogTrack, NameEntry, Platform } from './catalogTypes';
import { loadReleaseLinks, loadReleases, type Release, type ReleaseLink } from './releases';
import { setPlatformFolderWords } from '../../scan/platformFolders';

export interface CatalogState {
  platforms: Platform[];
  tracks: CatalogTrack[];
  nameEntries: NameEntry[];
  lists: CatalogList[];
  listPlatformMap: Record<string, string[]>;
  releases: Release[];
  releaseLinks: ReleaseLink[];
  stages: Stage[];
}

/** The reads of one load, each settling as it answers. */
export interface CatalogReads {
  platforms: Promise<Platform[]>;
  tracks: PendingAnswers;
  lists: Promise<CatalogList[]>;
  listPlatformMap: Promise<Record<string, string[]>>;
  releases: Promise<Release[]>;
  releaseLinks: Promise<ReleaseLink[]>;
  stages: Promise<Stage[]>;
}

/**
 * Issues the reads together. Reads only; each read rejects with its own
 * failure, which the build meets when it awaits that read: none is left
 * unheard meanwhile.
 */
export function readCatalog(db: CatalogDb): CatalogReads {
  const reads: CatalogReads = {
    platforms: loadVisiblePlatforms(db),
    tracks: sendCatalogTrackQueries(db),
    lists: loadLists(db),
    listPlatformMap: loadListPlatformMap(db),
    releases: loadReleases(db),
    releaseLinks: loadReleaseLinks(db),
    stages: loadStages(db),
  };
  const { tracks, ...others } = reads;
  for (const read of [...tracks, ...Object.values(others)]) read.catch(() => undefined);
  return reads;
}

/** The state around the tracks: their records as given, the rest from the other reads. */
async function stateAround(reads: CatalogReads, tracks: CatalogTrack[], nameEntries: NameEntry[]): Promise<CatalogState> {
  const [platforms, lists, listPlatformMap, releases, releaseLinks, stages] = await Promise.all([
    reads.platforms,
    reads.lists,
    reads.listPlatformMap,
    reads.releases,
    reads.releaseLinks,
    reads.stages,
  ]);
  setPlatformFolderWords(platforms);
  return { platforms, tracks, nameEntries, lists, listPlatformMap, releases, releaseLinks, stages };
}

/**
 * The whole state from the reads, each part built as soon as its answers are
 * there: the statuses last, theirs being the slowest statement. With a
 * `pause`, in slices with it awaited between them. Rejects with a failing
 * read's error.
 */
export async function catalogStateOf(reads: CatalogReads, pause: Pause = null): Promise<CatalogState> {
  const build = trackBuild(reads.tracks, storedAttributeNames());
  const tracks = await build.fields(pause);
  setSearchSources(tracks, await build.searchSources(pause));
  const nameEntries = await build.nameEntries();
  await build.statuses(pause);
  return stateAround(reads, tracks, nameEntries);
}

/** What the first screen does without, built after it: the search sources and the name entries. */
export interface CatalogIndexes {
  /** The records the index was made for, by place. */
  records: readonly CatalogTrack[];
  search: SearchIndex;
  nameEntries: NameEntry[];
}

/** A load in two stages: the state the rows need, then the indexes they do not. */
export interface StagedCatalog {
  /** Every record with its statuses, their search members still empty, and no name entries. */
  rows: Promise<CatalogState>;
  /** Builds the indexes in slices with `pause` awaited between them; call once `rows` answered. */
  indexes(pause: Pause): Promise<CatalogIndexes>;
}

/**
 * The reads' state in two stages, the rows built in slices with `pause`
 * awaited between them. Each stage rejects with a failing read's error.
 */
export function stagedCatalogState(reads: CatalogReads, pause: Pause): StagedCatalog {
  const build = trackBuild(reads.tracks, storedAttributeNames());
  let records: CatalogTrack[] = [];
  const rows = (async () => {
    records = await build.fields(pause);
    await build.statuses(pause);
    return stateAround(reads, records, []);
  })();
  return {
    rows,
    indexes: async (indexPause) => ({ records, search: await build.searchSources(indexPause), nameEntries: await build.nameEntries() }),
  };
}

/**
 * The state with the indexes folded in. Each track keeps its current record,
 * so a change patched in since the rows were shown stays; the record takes
 * its search members in place (no row shows them, so none has to draw
 * again) and the tracks come as a new list, so that searches look again.
 * Tracks the index was not made for are left as they are.
 */
export function withIndexes(state: CatalogState, indexes: CatalogIndexes): CatalogState {
  const placeOf = new Map<string, number>();
  indexes.records.forEach((record, at) => placeOf.set(record.id, at));
  for (const track of state.tracks) {
    const at = placeOf.get(track.id);
    if (at === undefined) continue;
    track.searchSources = indexes.search.sources[at];
    track.searchText = indexes.search.texts[at];
  }
  return { ...state, tracks: [...state.tracks], nameEntries: indexes.nameEntries };
}

/**
 * The reads, then the whole state built from them as they answer. Rejects
 * with a failing read's error, so the caller keeps its state whole.
 */
export function reloadCatalog(db: CatalogDb): Promise<CatalogState> {
  return catalogStateOf(readCatalog(db));
}
