// The tracks a query finds and the groups it finds them in, over one list of
// tracks. Typing narrows: a track that misses a query misses every longer
// query that starts with it, so the next keystroke looks only at the last
// one's matches. Numbers alone match whole, not by their start: the tracks
// of each number are indexed once per list, ahead of the typing when the page
// is idle (prepareQueryMatches), and looked at besides. The first keystroke,
// one letter or digit, finds nearly every track: what each one-character query
// finds is indexed then too, so that keystroke tests no source.
import type { CatalogTrack } from '../../store/catalog/catalogTypes';
import { matchedGroups, numberTextOf, ONE_CHAR_SLOTS, oneCharGroups, oneCharSlot } from '../../store/catalog/queryMatch';

/** Each track found, with the bits (GROUP_BITS) of the groups it was found in. */
export type MatchedGroups = ReadonlyMap<CatalogTrack, number>;

interface Searched {
  byNumber: Map<string, CatalogTrack[]> | null;
  /** Per track in the list's order, ONE_CHAR_SLOTS entries: the groups each one-character query finds. */
  byOneChar: Uint8Array | null;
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

/** The tracks of the last query's matches that `query`, which starts with it, finds, each looked for only in the groups found before. */
function narrowedMatches(last: MatchedGroups, query: string, into: Map<CatalogTrack, number>): void {
  for (const [track, before] of last) {
    const groups = matchedGroups(track, query, before);
    if (groups !== 0) into.set(track, groups);
  }
}

function searchedOf(tracks: readonly CatalogTrack[]): Searched {
  let state = searched.get(tracks);
  if (!state) searched.set(tracks, (state = { byNumber: null, byOneChar: null, last: null }));
  return state;
}

/** Tracks indexed for one-character queries a task: a keystroke that comes meanwhile waits for one slice at most. */
const ONE_CHAR_SLICE = 5000;

/** Indexes the numbers and one-character queries of `tracks` once the page's work at hand is done; answers the function that stops it. */
export function prepareQueryMatches(tracks: readonly CatalogTrack[]): () => void {
  const state = searchedOf(tracks);
  const oneChar = new Uint8Array(tracks.length * ONE_CHAR_SLOTS);
  const indexFrom = (from: number) => {
    const to = Math.min(tracks.length, from + ONE_CHAR_SLICE);
    for (let at = from; at < to; at += 1) oneCharGroups(tracks[at], oneChar, at * ONE_CHAR_SLOTS);
    if (to < tracks.length) timer = setTimeout(() => indexFrom(to), 0);
    else state.byOneChar = oneChar;
  };
  let timer = setTimeout(() => {
    state.byNumber ??= numberIndex(tracks);
    if (state.byOneChar === null) indexFrom(0);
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
  const slot = oneCharSlot(query);
  if (state.byOneChar !== null && slot >= 0) {
    const index = state.byOneChar;
    tracks.forEach((track, at) => {
      const groups = index[at * ONE_CHAR_SLOTS + slot];
      if (groups !== 0) matches.set(track, groups);
    });
  } else if (last !== null && last.query !== '' && query.startsWith(last.query)) {
    narrowedMatches(last.matches, query, matches);
    state.byNumber ??= numberIndex(tracks);
    matchesAmong(state.byNumber.get(numberTextOf(query)) ?? [], query, matches);
  } else {
    matchesAmong(tracks, query, matches);
  }
  state.last = { query, matches };
  return matches;
}
