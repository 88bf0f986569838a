// What the main window shows, derived from the loaded catalogue: the tracks
// of the active list, its platforms, the counts of the sidebar and the view
// header, and the index of names in use.
import { translate, translateCount } from '../i18n';
import type { CatalogList, CatalogTrack, NameEntry, Platform } from '../store/catalog/catalogTypes';
import { DEFAULT_LIST_ID } from '../store/tracks/tracks';

export type MainView = 'lib' | 'wip' | 'rel' | 'dash';

/** "all", a list id, or the pseudo list of tracks without a list. */
export type ActiveList = string;
export const ALL_TRACKS = 'all';
export const UNFILED = 'unfiled';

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

export interface NamedTrack {
  id: string;
  title: string;
  stage: string;
}

/** A name in the catalogue's lookup form. */
export function nameKey(name: string): string {
  return name.trim().toLowerCase();
}

/**
 * Every name in use (titles, names on platforms, past titles) to the tracks
 * bearing it, each track once per name.
 */
export function buildNameIndex(tracks: readonly CatalogTrack[], nameEntries: readonly NameEntry[]): Map<string, NamedTrack[]> {
  const index = new Map<string, NamedTrack[]>();
  const byId = new Map<string, NamedTrack>();
  const add = (name: string | null | undefined, track: NamedTrack) => {
    const key = nameKey(name ?? '');
    if (!key) return;
    const bearers = index.get(key);
    if (!bearers) index.set(key, [track]);
    else if (!bearers.some((bearer) => bearer.id === track.id)) bearers.push(track);
  };
  for (const track of tracks) {
    const named = { id: track.id, title: track.title, stage: track.stage };
    byId.set(track.id, named);
    add(track.title, named);
  }
  for (const entry of nameEntries) {
    const named = byId.get(entry.id) ?? { id: entry.id, title: entry.title, stage: entry.stage };
    add(entry.title, named);
    for (const alias of Object.values(entry.aliases)) add(alias, named);
    for (const past of entry.pastNames) add(past, named);
  }
  return index;
}
