// The tracks a query finds and the groups it finds them in, over one list of
// tracks. Typing narrows: a track that misses a query misses every longer
// query that starts with it, so the next keystroke looks only at the last
// one's matches. Numbers alone match whole, not by their start: the tracks
// of each number are indexed once per list, ahead of the typing when the page
// is idle (prepareQueryMatches), and looked at besides.
import type { CatalogTrack } from '../../store/catalog/catalogTypes';
import { matchedGroups, numberTextOf } from '../../store/catalog/queryMatch';

/** Each track found, with the bits (GROUP_BITS) of the groups it was found in. */
export type MatchedGroups = ReadonlyMap<CatalogTrack, number>;

interface Searched {
  byNumber: Map<string, CatalogTrack[]> | null;
  last: { query: string; matches: MatchedGroups } | null;
}

const searched = new WeakMap<readonly CatalogTrack[], Searched>();

function numberIndex(tracks: readonly CatalogTrack[]): Map<string, CatalogTrack[]> {
  const index = new Map<string, CatalogTrack[]>();
  for (const track of tracks) {
    for (const source of track.searchSources) {
      if (source.kind !== 'number') continue;
      const same = index.get(source.lower);
      if (same) same.push(track);
      else index.set(source.lower, [track]);
    }
  }
  return index;
}

function matchesAmong(candidates: Iterable<CatalogTrack>, query: string, into: Map<CatalogTrack, number>): void {
  for (const track of candidates) {
    if (into.has(track)) continue;
    const groups = matchedGroups(track, query);
    if (groups !== 0) into.set(track, groups);
  }
}

function searchedOf(tracks: readonly CatalogTrack[]): Searched {
  let state = searched.get(tracks);
  if (!state) searched.set(tracks, (state = { byNumber: null, last: null }));
  return state;
}

/** Indexes the numbers of `tracks` once the page's work at hand is done; answers the function that stops it. */
export function prepareQueryMatches(tracks: readonly CatalogTrack[]): () => void {
  const timer = setTimeout(() => {
    const state = searchedOf(tracks);
    state.byNumber ??= numberIndex(tracks);
  }, 0);
  return () => clearTimeout(timer);
}

/**
 * Each track of `tracks` that `query` (normalised, not empty) finds, with the
 * groups of its sources that match. The tracks' search sources must not
 * change while the list is searched: a changed catalogue is a new list.
 */
export function queryMatches(tracks: readonly CatalogTrack[], query: string): MatchedGroups {
  const state = searchedOf(tracks);
  const matches = new Map<CatalogTrack, number>();
  const last = state.last;
  if (last !== null && last.query !== '' && query.startsWith(last.query)) {
    matchesAmong(last.matches.keys(), query, matches);
    state.byNumber ??= numberIndex(tracks);
    matchesAmong(state.byNumber.get(numberTextOf(query)) ?? [], query, matches);
  } else {
    matchesAmong(tracks, query, matches);
  }
  state.last = { query, matches };
  return matches;
}
