// What the main window shows, derived from the loaded catalogue: the tracks
// of the active list, its platforms, the counts of the sidebar and the view
// header.
import { translate, translateCount } from '../i18n';
import type { CatalogList, CatalogTrack, Platform } from '../store/catalog/catalogTypes';
import { DEFAULT_LIST_ID } from '../store/tracks/tracks';
import { ALL_TRACKS, UNFILED, type ActiveList, type MainView } from '../window/shownView';

export function catalogTracksOf(tracks: readonly CatalogTrack[]): CatalogTrack[] {
  return tracks.filter((track) => track.stage === 'catalog');
}

export function boardTracksOf(tracks: readonly CatalogTrack[]): CatalogTrack[] {
  return tracks.filter((track) => track.stage === 'in_progress');
}

/** The catalogue tracks of the active list, narrowed to `only` when given. */
export function shownTracksOf(
  catalogTracks: readonly CatalogTrack[],
  activeList: ActiveList,
  only: ReadonlySet<string> | null = null,
): CatalogTrack[] {
  return catalogTracks.filter((track) => {
    if (only && !only.has(track.id)) return false;
    if (activeList === ALL_TRACKS) return true;
    if (activeList === UNFILED) return !track.listId;
    return track.listId === activeList;
  });
}

/** Catalogue tracks per list id; tracks without a list count under "unfiled". */
export function countsByList(catalogTracks: readonly CatalogTrack[]): Map<string, number> {
  const counts = new Map<string, number>();
  for (const track of catalogTracks) {
    const key = track.listId || UNFILED;
    counts.set(key, (counts.get(key) ?? 0) + 1);
  }
  return counts;
}

/** How many tracks deleting the list deletes: every stage, and the unfiled ones with the default list. */
export function deletedWithListCount(tracks: readonly CatalogTrack[], listId: string): number {
  return tracks.filter((track) => track.listId === listId || (listId === DEFAULT_LIST_ID && !track.listId)).length;
}

/** All visible platforms for "all"; for a list those in its map, in platform order; none for "unfiled". */
export function shownPlatformsOf(
  platforms: readonly Platform[],
  activeList: ActiveList,
  listPlatformMap: Readonly<Record<string, readonly string[]>>,
): Platform[] {
  if (activeList === ALL_TRACKS) return [...platforms];
  const inList = new Set(listPlatformMap[activeList] ?? []);
  return platforms.filter((platform) => inList.has(platform.id));
}

export interface ViewHeading {
  title: string;
  count: string;
}

export interface HeadingInputs {
  view: MainView;
  activeList: ActiveList;
  lists: readonly CatalogList[];
  boardCount: number;
  catalogCount: number;
  releaseCount: number;
  shownCount: number;
}

/** The header's title and count of the current view. */
export function viewHeading({ view, activeList, lists, boardCount, catalogCount, releaseCount, shownCount }: HeadingInputs): ViewHeading {
  const tracks = (n: number) => translateCount(n, 'track', 'tracks');
  if (view === 'wip') return { title: translate('In progress'), count: tracks(boardCount) };
  if (view === 'dash') return { title: translate('Insights'), count: tracks(catalogCount) };
  if (view === 'rel') return { title: translate('Releases'), count: translateCount(releaseCount, 'release', 'releases') };
  let title: string;
  if (activeList === ALL_TRACKS) title = translate('All tracks');
  else if (activeList === UNFILED) title = translate('Unfiled');
  else title = lists.find((list) => list.id === activeList)?.name ?? translate('List');
  return { title, count: tracks(shownCount) };
}
