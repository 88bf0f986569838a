// What the window derives from the loaded catalogue for its views, each
// worked out again only when what it comes from changed.
import { useMemo } from 'react';
import { withInferredReleaseKinds } from '../releases/releaseKind';
import { buildNameIndex, type NamedTrack } from '../store/catalog/nameIndex';
import type { CatalogState } from '../store/catalog/reloadCatalog';
import { UNFILED, type ActiveList } from '../window/shownView';
import { boardTracksOf, catalogTracksOf, countsByList, shownPlatformsOf, shownTracksOf } from './derived';

export function useCatalogViews(catalog: CatalogState, activeList: ActiveList) {
  const catalogTracks = useMemo(() => catalogTracksOf(catalog.tracks), [catalog.tracks]);
  const boardTracks = useMemo(() => boardTracksOf(catalog.tracks), [catalog.tracks]);
  const counts = useMemo(() => countsByList(catalogTracks), [catalogTracks]);
  const shownTracks = useMemo(() => shownTracksOf(catalogTracks, activeList), [catalogTracks, activeList]);
  const shownPlatforms = useMemo(
    () => shownPlatformsOf(catalog.platforms, activeList, catalog.listPlatformMap),
    [catalog.platforms, activeList, catalog.listPlatformMap],
  );
  const nameIndex = useMemo(() => {
    let index: Map<string, NamedTrack[]> | null = null;
    return () => (index ??= buildNameIndex(catalog.tracks, catalog.nameEntries));
  }, [catalog.tracks, catalog.nameEntries]);
  const unfiledCount = counts.get(UNFILED) ?? 0;
  const releases = useMemo(() => {
    const lengths = new Map(catalog.tracks.map((track) => [track.id, track.lengthSec]));
    return withInferredReleaseKinds(catalog.releases, catalog.releaseLinks, (id) => lengths.get(id) ?? null);
  }, [catalog.releases, catalog.releaseLinks, catalog.tracks]);
  return { catalogTracks, boardTracks, counts, shownTracks, shownPlatforms, nameIndex, unfiledCount, releases };
}
