// What rows show besides their track, made on demand for the rows drawn and
// kept, so that a row scrolled on again gets the same objects and does not
// re-render: the search snippet and, in "All tracks", the list's name and colour.
import { translate } from '../i18n';
import type { CatalogList, CatalogTrack } from '../store/catalog/catalogTypes';
import { searchHit, type SearchHit, type SearchScope } from './search/searchGroups';

/** Each row's snippet for the query in the scope, made once. */
export function searchHitsOf(query: string, scope: SearchScope | null): (track: CatalogTrack) => SearchHit | null {
  const made = new Map<string, SearchHit | null>();
  return (track) => {
    if (query === '') return null;
    if (!made.has(track.id)) made.set(track.id, searchHit(track, query, scope));
    return made.get(track.id)!;
  };
}

export interface RowListLook {
  name: string;
  color: string;
}

/** A row's list as "All tracks" shows it, one object per list; null elsewhere. */
export function listLooksOf(lists: readonly CatalogList[], colorOf: (listId: string) => string, allTracks: boolean): (track: CatalogTrack) => RowListLook | null {
  const made = new Map<string, RowListLook>();
  const names = new Map(lists.map((list) => [list.id, list.name]));
  return (track) => {
    if (!allTracks) return null;
    const id = track.listId ?? '';
    let look = made.get(id);
    if (!look) made.set(id, (look = { name: id ? (names.get(id) ?? translate('Unfiled')) : translate('Unfiled'), color: colorOf(id) }));
    return look;
  };
}
