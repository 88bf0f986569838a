// The main window's whole re-read of the catalogue: its reads all at once.
import { loadStages, type Stage } from '../tracks/board';
import type { CatalogDb } from '../db/catalogDb';
import { storedAttributeNames } from '../attributeNames';
import { loadLists, loadListPlatformMap, loadVisiblePlatforms } from './catalogReads';
import { buildCatalogTracks, buildNameEntries, runCatalogTrackQueries } from './catalogTracks';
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

/**
 * Issues the reads together and answers the new state only once all have
 * answered; the tracks and the name entries are built from the same answers.
 * Rejects with the first failure, so the caller keeps its state whole.
 */
export async function reloadCatalog(db: CatalogDb): Promise<CatalogState> {
  const [platforms, answers, lists, listPlatformMap, releases, releaseLinks, stages] = await Promise.all([
    loadVisiblePlatforms(db),
    runCatalogTrackQueries(db),
    loadLists(db),
    loadListPlatformMap(db),
    loadReleases(db),
    loadReleaseLinks(db),
    loadStages(db),
  ]);
  const tracks = buildCatalogTracks(answers, storedAttributeNames());
  const nameEntries = buildNameEntries(answers);
  setPlatformFolderWords(platforms);
  return { platforms, tracks, nameEntries, lists, listPlatformMap, releases, releaseLinks, stages };
}
