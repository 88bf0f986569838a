import { describe, expect, it } from 'vitest';
import type { NameEntry } from '../store/catalog/catalogTypes';
import {
  duplicateNameGroups,
  duplicateTrackIds,
  groupsOfTrack,
  groupsOfTrackIn,
  isDuplicateGroupKept,
  type KeptDuplicates,
  keepDuplicateGroups,
  keptOnlyTrackIds,
  newIdsInGroup,
  sharedNamesOfTrack,
  titlesAlreadyInCatalog,
  unkeepDuplicateGroups,
} from './duplicateNames';
import { duplicateNotes } from './duplicateNotes';
import { parseKeptDuplicates } from './keptDuplicates';

const entry = (id: string, title: string, more: Partial<NameEntry> = {}): NameEntry => ({ id, title, stage: 'catalog', aliases: {}, pastNames: [], ...more });

describe('duplicateNameGroups', () => {
  it.each([
    {
      case: 'a title and a name on a platform, spelled as the title',
      entries: [entry('b', 'Storm', { aliases: { p1: 'rain' } }), entry('a', 'Rain')],
      groups: [{ key: 'rain', name: 'Rain', ids: ['b', 'a'] }],
    },
    {
      case: 'case and surrounding spaces ignored',
      entries: [entry('a', 'Rain '), entry('b', 'RAIN')],
      groups: [{ key: 'rain', name: 'Rain', ids: ['a', 'b'] }],
    },
    {
      case: 'an in-progress track never forms a group',
      entries: [entry('a', 'Rain'), entry('b', 'Rain', { stage: 'in_progress' })],
      groups: [],
    },
    {
      case: 'a past title joins, the spelling still from the title',
      entries: [entry('c', 'Sun', { pastNames: ['rain'] }), entry('a', 'Rain')],
      groups: [{ key: 'rain', name: 'Rain', ids: ['c', 'a'] }],
    },
    {
      case: 'groups sorted by name, accents and case ignored; one track in two groups',
      entries: [entry('a', 'Zeta', { aliases: { p: 'élan' } }), entry('b', 'zeta'), entry('c', 'Élan'), entry('d', 'apple'), entry('e', 'Apple')],
      groups: [
        { key: 'apple', name: 'apple', ids: ['d', 'e'] },
        { key: 'élan', name: 'Élan', ids: ['a', 'c'] },
        { key: 'zeta', name: 'Zeta', ids: ['a', 'b'] },
      ],
    },
    {
      case: 'a track naming itself twice is no duplicate',
      entries: [entry('a', 'Rain', { aliases: { p: 'Rain' }, pastNames: ['rain'] })],
      groups: [],
    },
  ])('$case', ({ entries, groups }) => {
    expect(duplicateNameGroups(entries)).toEqual(groups);
  });
});

describe('kept groups', () => {
  const two = [entry('a', 'Rain'), entry('b', 'Storm', { aliases: { p: 'Rain' } })];
  const three = [...two, entry('c', 'Cloud', { pastNames: ['Rain'] })];

  it('a third track joining a kept group makes it new, with only the newcomer new', () => {
    const kept = keepDuplicateGroups({}, ['rain'], duplicateNameGroups(two));
    expect(kept).toEqual({ rain: ['a', 'b'] });
    const [group] = duplicateNameGroups(three);
    expect(isDuplicateGroupKept(group, kept)).toBe(false);
    expect(newIdsInGroup(group, kept)).toEqual(['c']);
    expect(keptOnlyTrackIds([group], kept)).toEqual(new Set());
  });

  it.each([
    { case: 'kept group of two', entries: two, kept: { rain: ['a', 'b'] }, keptOnly: ['a', 'b'] },
    { case: 'no entry', entries: two, kept: {}, keptOnly: [] },
    { case: 'an id also in a new group is not kept-only', entries: [...two, entry('d', 'storm')], kept: { rain: ['a', 'b'] }, keptOnly: ['a'] },
  ] as Array<{ case: string; entries: NameEntry[]; kept: KeptDuplicates; keptOnly: string[] }>)('keptOnlyTrackIds: $case', ({ entries, kept, keptOnly }) => {
    expect([...keptOnlyTrackIds(duplicateNameGroups(entries), kept)].sort()).toEqual(keptOnly);
  });

  it('keep and show again drop entries of names no longer shared', () => {
    const groups = duplicateNameGroups(two);
    expect(keepDuplicateGroups({ gone: ['x', 'y'] }, ['rain'], groups)).toEqual({ rain: ['a', 'b'] });
    expect(unkeepDuplicateGroups({ gone: ['x'], rain: ['a', 'b'] }, ['rain'], groups)).toEqual({});
    expect(groupsOfTrack(groups, 'b').map((group) => group.key)).toEqual(['rain']);
    expect(groupsOfTrack(groups, 'z')).toEqual([]);
  });

  it.each([
    { text: null, kept: {} },
    { text: 'not json', kept: {} },
    { text: '[["rain", ["a"]]]', kept: {} },
    { text: '"rain"', kept: {} },
    { text: '{"rain": ["a", 3, null, "b"], "odd": "a"}', kept: { rain: ['a', 'b'] } },
  ])('stored $text reads as $kept', ({ text, kept }) => {
    expect(parseKeptDuplicates(text)).toEqual(kept);
  });
});

describe('names of one track', () => {
  it('lists each shared name once, title first, a past title marked former', () => {
    const entries = [
      entry('a', 'Rain', { aliases: { p: 'rain' }, pastNames: ['Old Song'] }),
      entry('b', 'rain'),
      entry('c', 'Old song'),
      entry('d', ''),
      entry('e', 'x', { pastNames: ['Old Song'] }),
    ];
    expect(sharedNamesOfTrack('a', entries)).toEqual([
      { name: 'Rain', otherTitles: ['rain'], otherIds: ['b'], former: false },
      { name: 'Old Song', otherTitles: ['Old song', 'x'], otherIds: ['c', 'e'], former: true },
    ]);
  });

  it('a track in progress is compared with catalogue tracks only; a catalogue track with everyone', () => {
    const entries = [entry('a', 'Rain'), entry('w1', 'Rain', { stage: 'in_progress' }), entry('w2', 'Rain', { stage: 'in_progress' })];
    expect(sharedNamesOfTrack('w1', entries).map((named) => named.otherIds)).toEqual([['a']]);
    expect(sharedNamesOfTrack('a', entries)[0].otherIds).toEqual(['w1', 'w2']);
    expect(duplicateTrackIds(entries)).toEqual(new Set());
  });

  it('a typed title stands for the stored one: its old name no longer counts, the new one does', () => {
    const entries = [entry('a', 'Rain'), entry('b', 'Rain'), entry('c', 'Storm')];
    expect(sharedNamesOfTrack('a', entries, 'Storm ')).toEqual([{ name: 'Storm', otherTitles: ['Storm'], otherIds: ['c'], former: false }]);
    expect(sharedNamesOfTrack('a', entries, 'Sun')).toEqual([]);
    expect(sharedNamesOfTrack('z', entries)).toEqual([]);
  });

  it('the groups of one track are those of the whole catalogue that hold it', () => {
    const entries = [
      entry('a', 'Rain', { aliases: { p: 'Storm' }, pastNames: ['Sun'] }),
      entry('b', 'rain'),
      entry('c', 'Storm'),
      entry('w', 'Sun', { stage: 'in_progress' }),
      entry('d', 'Alone'),
    ];
    const whole = (id: string) => groupsOfTrack(duplicateNameGroups(entries), id).map(({ key, ids }) => ({ key, ids }));
    for (const id of ['a', 'b', 'c', 'w', 'd', 'z']) {
      expect(groupsOfTrackIn(id, entries).sort((x, y) => x.key.localeCompare(y.key))).toEqual(whole(id));
    }
  });

  it('titles already in the catalogue, among tracks entering it together', () => {
    const entries = [
      entry('a', 'Rain'),
      entry('b', 'Old', { pastNames: ['Sun'] }),
      entry('w1', ' rain ', { stage: 'in_progress' }),
      entry('w2', 'Sun', { stage: 'in_progress' }),
      entry('w3', 'Moon', { stage: 'in_progress' }),
      entry('w4', 'Moon', { stage: 'in_progress' }),
      entry('w5', 'Old', { stage: 'in_progress' }),
    ];
    expect(titlesAlreadyInCatalog(['w1', 'w2', 'w3', 'w4'], entries)).toEqual([
      { id: 'w1', title: ' rain ' },
      { id: 'w2', title: 'Sun' },
    ]);
    expect(titlesAlreadyInCatalog(['w5', 'b'], entries)).toEqual([]);
  });
});

describe('duplicateNotes', () => {
  it('names three others with their briefs, then how many more', () => {
    const entries = [entry('a', 'Rain'), entry('b', 'rain'), entry('c', 'Storm', { aliases: { p: 'Rain' } }), entry('d', ''), entry('e', 'Rain'), entry('f', 'Sun')];
    entries[3].pastNames = ['Rain'];
    const briefs: Record<string, string> = { b: 'Stocks · #12', c: 'Albums · 2021' };
    const notes = duplicateNotes(entries, (id) => briefs[id] ?? null);
    expect(notes.get('a')).toBe('Same name as Stocks · #12; Storm — Albums · 2021; an untitled track; +1 more');
    expect(notes.get('f')).toBeUndefined();
    expect(notes.has('e')).toBe(true);
  });
});
