import { describe, expect, it, vi } from 'vitest';
import { track } from '../../store/testing/tracks';
import { GROUP_BITS, matchedGroups } from '../../store/catalog/queryMatch';
import { prepareQueryMatches, queryMatches } from './queryMatches';

// Typed one key at a time, then changed: each answer must be what a search of the whole list gives.
const tracks = [
  track({ title: 'Twelve', catalogNo: '12' }),
  track({ title: 'Hundred', catalogNo: '123' }),
  track({ title: 'One', catalogNo: '1' }),
  track({ title: 'Night Drive', tags: ['synthwave'] }),
  track({ title: 'Drift', description: 'a slow night swim' }),
  track({ title: 'Rain', namesOnPlatforms: [{ platformId: 'p1', name: 'Night Rain' }] }),
  track({ title: 'Nightfall' }),
  track({ title: 'Café', description: 'noir' }),
  track({ title: 'Pair', tags: ['deep', 'house', 'lo-fi'], genre: 'Deep house' }),
];

const groupNames = (bits: number) => Object.entries(GROUP_BITS).flatMap(([group, bit]) => ((bits & bit) !== 0 ? [group] : [])).sort();

function wholeSearch(query: string) {
  return tracks.flatMap((entry) => {
    const groups = matchedGroups(entry, query);
    return groups !== 0 ? [[entry.id, groupNames(groups)]] : [];
  });
}

function answered(query: string) {
  return [...queryMatches(tracks, query)].map(([entry, groups]) => [entry.id, groupNames(groups)]).sort();
}

describe('the matches of a query as it is typed', () => {
  it.each([
    ['numbers, which match whole: a longer one finds tracks the shorter missed', ['1', '12', '123', '1234', '12', '#1', '#12']],
    ['words narrowing, then a new word', ['n', 'ni', 'nig', 'night', 'night ', 'night r', 'nightf', 'd', 'dr', 'dri']],
    ['a query that is not a longer one starts over', ['night', 'noir', 'no', 'n', 'caf', 'cafe']],
    ['sources of one group: each starts a word, and none runs into the next', ['h', 'ho', 'house', 'ouse', 'deeph', 'p h', 'p house', 'fi', 'lo-', 'deep house']],
  ])('%s', (_name, typed) => {
    for (const query of typed) expect(answered(query), query).toEqual(wholeSearch(query).sort());
  });

  it('a new list of tracks is searched whole', () => {
    expect(answered('twelve').map(([id]) => id)).toEqual([tracks[0].id]);
    const fewer = tracks.slice(1);
    expect([...queryMatches(fewer, 'twelve').keys()]).toEqual([]);
    expect([...queryMatches(fewer, 'one').keys()].map((entry) => entry.id)).toEqual([tracks[2].id]);
  });

  it('searches the new texts a track is given in place, in the new list that comes with them', () => {
    const entry = track({ title: 'Alpha' });
    expect(queryMatches([entry], 'alpha').size).toBe(1);
    const renamed = track({ title: 'Beta' });
    Object.assign(entry, { searchSources: renamed.searchSources, searchText: renamed.searchText });
    expect([...queryMatches([entry], 'beta').keys()]).toEqual([entry]);
    expect(queryMatches([entry], 'alpha').size).toBe(0);
  });

  it('finds with the one-character index what a search of the whole list finds, for every letter and digit, and narrows on from it', () => {
    vi.useFakeTimers();
    try {
      // "Side 12" is found by its title for "1", then by its title and its number for "12".
      const list = [...tracks, track({ title: 'Take7', catalogNo: '9', description: 'mix2 take 5-b' }), track({ title: 'Side 12', catalogNo: '12' })];
      prepareQueryMatches(list);
      vi.runAllTimers();
      const whole = (query: string) => list.flatMap((entry) => (matchedGroups(entry, query) !== 0 ? [[entry.id, groupNames(matchedGroups(entry, query))]] : []));
      const ids = (query: string) => [...queryMatches(list, query)].map(([entry, groups]) => [entry.id, groupNames(groups)]).sort();
      for (const query of [...'abcdefghijklmnopqrstuvwxyz0123456789', 'n', 'ni', 'night', '1', '12', 'é', '-']) expect(ids(query), query).toEqual(whole(query).sort());
    } finally {
      vi.useRealTimers();
    }
  });

  it('answers the same while the one-character index is half built over a long list, and once it is built', () => {
    vi.useFakeTimers();
    try {
      const list = [...Array.from({ length: 5000 }, () => track({ title: 'Beat' })), track({ title: 'Zulu' })];
      prepareQueryMatches(list);
      vi.advanceTimersToNextTimer();
      expect([...queryMatches(list, 'z').keys()]).toEqual([list[5000]]);
      vi.runAllTimers();
      expect([...queryMatches(list, 'z').keys()]).toEqual([list[5000]]);
      expect(queryMatches(list, 'b').size).toBe(5000);
    } finally {
      vi.useRealTimers();
    }
  });

  it('finds whole numbers while narrowing over a list whose numbers were indexed ahead', () => {
    vi.useFakeTimers();
    try {
      const list = tracks.map((entry) => track({ title: entry.title, catalogNo: entry.catalogNo }));
      prepareQueryMatches(list);
      vi.runAllTimers();
      expect([...queryMatches(list, '1').keys()]).toEqual([list[2]]);
      expect([...queryMatches(list, '12').keys()]).toEqual([list[0]]);
    } finally {
      vi.useRealTimers();
    }
  });
});
