// The main window's whole re-read of the catalogue: eight reads at once.
import { loadStages, type Stage } from '../tracks/board';
import type { CatalogDb } from '../db/catalogDb';
import { loadLists, loadListPlatformMap, loadNameEntries, loadVisiblePlatforms } from './catalogReads';
import { loadCatalogTracks } from './catalogTracks';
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
 * Issues the eight reads together and answers the new state only once all
 * have answered; rejects with the first failure, so the caller keeps its
 * state whole.
 */
export async function reloadCatalog(db: CatalogDb): Promise<CatalogState> {
  const [platforms, tracks, nameEntries, lists, listPlatformMap, releases, releaseLinks, stages] = await Promise.all([
    loadVisiblePlatforms(db),
    loadCatalogTracks(db),
    loadNameEntries(db),
    loadLists(db),
    loadListPlatformMap(db),
    loadReleases(db),
    loadReleaseLinks(db),
    loadStages(db),
  ]);
  setPlatformFolderWords(platforms);
  return { platforms, tracks, nameEntries, lists, listPlatformMap, releases, releaseLinks, stages };
}
