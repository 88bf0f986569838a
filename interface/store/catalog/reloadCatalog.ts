// The main window's whole re-read of the catalogue: its reads all at once.
import { loadStages, type Stage } from '../tracks/board';
import type { CatalogDb } from '../db/catalogDb';
import { storedAttributeNames } from '../attributeNames';
import { loadLists, loadListPlatformMap, loadVisiblePlatforms } from './catalogReads';
import { buildCatalogTracks, buildCatalogTracksInSlices, buildNameEntries, runCatalogTrackQueries, type CatalogAnswers } from './catalogTracks';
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

/** The answers of the reads, before any record is built from them. */
export type CatalogReads = [Platform[], CatalogAnswers, CatalogList[], Record<string, string[]>, Release[], ReleaseLink[], Stage[]];

/**
 * Issues the reads together and answers once all have answered. Reads only;
 * rejects with the first failure.
 */
export function readCatalog(db: CatalogDb): Promise<CatalogReads> {
  return Promise.all([
    loadVisiblePlatforms(db),
    runCatalogTrackQueries(db),
    loadLists(db),
    loadListPlatformMap(db),
    loadReleases(db),
    loadReleaseLinks(db),
    loadStages(db),
  ]);
}

function stateOf(reads: CatalogReads, tracks: CatalogTrack[]): CatalogState {
  const [platforms, answers, lists, listPlatformMap, releases, releaseLinks, stages] = reads;
  const nameEntries = buildNameEntries(answers);
  setPlatformFolderWords(platforms);
  return { platforms, tracks, nameEntries, lists, listPlatformMap, releases, releaseLinks, stages };
}

/** The state from the reads' answers: the tracks and the name entries are built from the same answers. */
export function catalogStateOf(reads: CatalogReads): CatalogState {
  return stateOf(reads, buildCatalogTracks(reads[1], storedAttributeNames()));
}

/** The same state as `catalogStateOf`, its tracks built in slices with `pause` awaited between them. */
export async function catalogStateInSlices(reads: CatalogReads, pause: () => Promise<void>): Promise<CatalogState> {
  return stateOf(reads, await buildCatalogTracksInSlices(reads[1], storedAttributeNames(), pause));
}

/**
 * The reads, then the state built from them, only once all have answered.
 * Rejects with the first failure, so the caller keeps its state whole.
 */
export async function reloadCatalog(db: CatalogDb): Promise<CatalogState> {
  return catalogStateOf(await readCatalog(db));
}
