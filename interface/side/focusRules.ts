// Which tracks and platforms the Focus pane shows: the list, its platforms,
// the platforms chosen for it, and the stored choices read back safely.
import { translate } from '../i18n';
import type { CatalogList, CatalogTrack, Platform } from '../store/catalog/catalogTypes';

export const FOCUS_LIST_KEY = 'pq.focusList';
export const FOCUS_PLATFORMS_KEY = 'pq.focusPlatforms';

export const ALL_TRACKS = 'all';
export const UNFILED = 'unfiled';

const hasUnfiled = (tracks: readonly CatalogTrack[]) => tracks.some((track) => track.listId === null);

/** The list to show for the stored one: "all", "unfiled" while some track has no list, or an unarchived list; else "all". */
export function focusListOf(stored: string | null, lists: readonly CatalogList[], tracks: readonly CatalogTrack[]): string {
  if (stored === UNFILED) return hasUnfiled(tracks) ? UNFILED : ALL_TRACKS;
  if (stored && lists.some((list) => list.id === stored && !list.archived)) return stored;
  return ALL_TRACKS;
}

export function focusListName(listId: string, lists: readonly CatalogList[]): string {
  if (listId === ALL_TRACKS) return translate('All tracks');
  if (listId === UNFILED) return translate('Unfiled');
  return lists.find((list) => list.id === listId)?.name ?? translate('List');
}

export interface FocusListChoice {
  id: string;
  name: string;
}

/** The list menu: "All tracks", the unarchived lists, and "Unfiled" while some track has no list. */
export function focusListChoices(lists: readonly CatalogList[], tracks: readonly CatalogTrack[]): FocusListChoice[] {
  const choices = [{ id: ALL_TRACKS, name: translate('All tracks') }];
  for (const list of lists) if (!list.archived) choices.push({ id: list.id, name: list.name });
  if (hasUnfiled(tracks)) choices.push({ id: UNFILED, name: translate('Unfiled') });
  return choices;
}

export function focusTracks(tracks: readonly CatalogTrack[], listId: string): CatalogTrack[] {
  if (listId === ALL_TRACKS) return [...tracks];
  if (listId === UNFILED) return tracks.filter((track) => track.listId === null);
  return tracks.filter((track) => track.listId === listId);
}

/** Every visible platform for "all", none for "unfiled", else the list's own in its order. */
export function focusListPlatforms(listId: string, platforms: readonly Platform[], listPlatformMap: Readonly<Record<string, readonly string[]>>): Platform[] {
  if (listId === ALL_TRACKS) return [...platforms];
  if (listId === UNFILED) return [];
  const byId = new Map(platforms.map((platform) => [platform.id, platform]));
  return (listPlatformMap[listId] ?? []).flatMap((id) => byId.get(id) ?? []);
}

export type FocusChoices = Record<string, string[]>;

/** The stored choices; unreadable text, or entries that are not lists of ids, count as none. */
export function readFocusChoices(text: string | null): FocusChoices {
  if (!text) return {};
  let parsed: unknown;
  try {
    parsed = JSON.parse(text);
  } catch {
    return {};
  }
  if (!parsed || typeof parsed !== 'object' || Array.isArray(parsed)) return {};
  const choices: FocusChoices = {};
  for (const [listId, ids] of Object.entries(parsed)) {
    if (Array.isArray(ids)) choices[listId] = ids.filter((id): id is string => typeof id === 'string');
  }
  return choices;
}

/** The list's platforms whose ids are chosen for it, in the list's order. */
export function chosenPlatforms(listPlatforms: readonly Platform[], chosenIds: readonly string[] | undefined): Platform[] {
  const chosen = new Set(chosenIds ?? []);
  return listPlatforms.filter((platform) => chosen.has(platform.id));
}

/** The choice after toggling one platform, kept in the list's order. */
export function togglePlatform(listPlatforms: readonly Platform[], chosenIds: readonly string[] | undefined, platformId: string): string[] {
  const chosen = new Set(chosenPlatforms(listPlatforms, chosenIds).map((platform) => platform.id));
  if (chosen.has(platformId)) chosen.delete(platformId);
  else chosen.add(platformId);
  return listPlatforms.filter((platform) => chosen.has(platform.id)).map((platform) => platform.id);
}

export interface FocusState {
  listName: string;
  listPlatforms: number;
  chosen: number;
  rows: number;
  /** A search or a filter is set. */
  narrowed: boolean;
}

/** The message shown instead of rows, or null when rows show. */
export function focusMessage(state: FocusState): { title: string; detail?: string } | null {
  if (state.listPlatforms === 0) {
    return { title: translate('{name} has no platforms. Pick another list above, or add platforms to it in the catalog.', { name: state.listName }) };
  }
  if (state.chosen === 0) return { title: translate('Which platforms are you uploading to?'), detail: translate('Pick one or two — only their statuses show here.') };
  if (state.rows > 0) return null;
  if (state.narrowed) return { title: translate('No tracks match the search or filters.') };
  return { title: translate('No tracks in {name} yet.', { name: state.listName }) };
}
