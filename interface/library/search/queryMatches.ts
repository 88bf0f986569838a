// The tracks a query finds and the groups it finds them in, over one list of
// tracks. Typing narrows: a track that misses a query misses every longer
// query that starts with it, so the next keystroke looks only at the last
// one's matches. Numbers alone match whole, not by their start: the tracks
// of each number are indexed once per list and looked at besides. A track's
// sources are tested joined, one text per group and kind, made once per
// list of sources (a track is given new ones when its texts change;
// prepareQueryMatches makes them ahead, while the page is idle).
import type { CatalogTrack, SearchSource } from '../../store/catalog/catalogTypes';
import { matchSource, numberTextOf } from '../../store/catalog/queryMatch';
import { SEARCH_TEXT_SEPARATOR } from '../../store/catalog/searchSources';

export type MatchedGroups = ReadonlyMap<CatalogTrack, ReadonlySet<SearchSource['group']>>;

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

const joinedSources = new WeakMap<readonly SearchSource[], readonly SearchSource[]>();

/**
 * The track's sources of each group and kind joined into one, numbers aside
 * (they match whole). The separator is no letter or digit and no query holds
 * it, so no match runs across two sources and each source still starts at a
 * word start: the joined source matches when one of its parts does.
 */
function testedSources(track: CatalogTrack): readonly SearchSource[] {
  const kept = joinedSources.get(track.searchSources);
  if (kept) return kept;
  const tested: SearchSource[] = [];
  const joined = new Map<string, SearchSource>();
  for (const source of track.searchSources) {
    if (source.kind === 'number') {
      tested.push(source);
      continue;
    }
    const key = `${source.group} ${source.kind}`;
    const same = joined.get(key);
    if (same) same.lower += SEARCH_TEXT_SEPARATOR + source.lower;
    else {
      const made = { ...source };
      joined.set(key, made);
      tested.push(made);
    }
  }
  joinedSources.set(track.searchSources, tested);
  return tested;
}

/** The groups of the track's sources that the query matches. */
function groupsOf(track: CatalogTrack, query: string): Set<SearchSource['group']> {
  const groups = new Set<SearchSource['group']>();
  if (!track.searchText.includes(query)) return groups;
  for (const source of testedSources(track)) {
    if (!groups.has(source.group) && matchSource(source, query) >= 0) groups.add(source.group);
  }
  return groups;
}

function matchesAmong(candidates: Iterable<CatalogTrack>, query: string, into: Map<CatalogTrack, ReadonlySet<SearchSource['group']>>): void {
  for (const track of candidates) {
    if (into.has(track)) continue;
    const groups = groupsOf(track, query);
    if (groups.size > 0) into.set(track, groups);
  }
}

function searchedOf(tracks: readonly CatalogTrack[]): Searched {
  let state = searched.get(tracks);
  if (!state) searched.set(tracks, (state = { byNumber: null, last: null }));
  return state;
}

/** Tracks joined a slice at a time while the page is idle. */
const PREPARED_A_SLICE = 500;

/**
 * Makes what a search of `tracks` needs ahead of the first keystroke, a
 * slice at a time between the page's other work: each track's joined
 * sources and the list's number index. Answers the function that stops it.
 */
export function prepareQueryMatches(tracks: readonly CatalogTrack[]): () => void {
  let next = 0;
  let timer: ReturnType<typeof setTimeout> | null = null;
  const slice = () => {
    const end = Math.min(tracks.length, next + PREPARED_A_SLICE);
    for (; next < end; next += 1) testedSources(tracks[next]);
    if (next < tracks.length) timer = setTimeout(slice, 0);
    else {
      const state = searchedOf(tracks);
      state.byNumber ??= numberIndex(tracks);
      timer = null;
    }
  };
  timer = setTimeout(slice, 0);
  return () => {
    if (timer !== null) clearTimeout(timer);
  };
}

/**
 * Each track of `tracks` that `query` (normalised, not empty) finds, with the
 * groups of its sources that match. The tracks' search sources must not
 * change while the list is searched: a changed catalogue is a new list.
 */
export function queryMatches(tracks: readonly CatalogTrack[], query: string): MatchedGroups {
  const state = searchedOf(tracks);
  const matches = new Map<CatalogTrack, ReadonlySet<SearchSource['group']>>();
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
