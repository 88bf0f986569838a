import { describe, expect, it } from 'vitest';
import { identitiesAgree, mergeIdentity, rowIdentity, sameTitleGroups } from './rowIdentity';
import type { ImportTarget } from './targets';

const targets: ImportTarget[] = [
  { kind: 'track', key: 'title' },
  { kind: 'track', key: 'catalogNumber' },
  { kind: 'vocab', listId: 'genre' },
  { kind: 'track', key: 'tags' },
  { kind: 'track', key: 'catalogNumber' },
];

describe('rowIdentity', () => {
  it('keeps identifying cells lower-cased without spaces, a later column replacing an earlier one', () => {
    expect([...rowIdentity(['Rain', ' 1 2 ', 'Dark Ambient', 'calm', ''], targets)]).toEqual([
      ['track:catalogNumber', '12'],
      ['vocab:genre', 'darkambient'],
    ]);
    expect([...rowIdentity(['Rain', '12', '-', 'calm', '13'], targets)]).toEqual([['track:catalogNumber', '13']]);
  });

  it('agrees unless a shared key differs, and merges what is missing', () => {
    const a = new Map([['track:bpm', '120']]);
    expect(identitiesAgree(a, new Map([['track:bpm', '120'], ['track:year', '2019']]))).toBe(true);
    expect(identitiesAgree(a, new Map([['track:year', '2019']]))).toBe(true);
    expect(identitiesAgree(a, new Map([['track:bpm', '128']]))).toBe(false);
    expect([...mergeIdentity(a, new Map([['track:bpm', '90'], ['track:year', '2019']]))]).toEqual([
      ['track:bpm', '120'],
      ['track:year', '2019'],
    ]);
  });
});

describe('sameTitleGroups', () => {
  it.each([
    [[['Rain', '12'], ['rain', '12']], { merged: 1, separate: 0, mergedTitles: ['rain'], separateTitles: [] }, 'same number'],
    [[['Rain', '12'], ['Rain', '13']], { merged: 0, separate: 1, mergedTitles: [], separateTitles: ['Rain'] }, 'other numbers'],
    [
      [['Rain', '12'], ['Rain', ''], ['Rain', '13'], ['Rain', '13'], ['Rain', '14'], ['Snow', '1']],
      { merged: 2, separate: 2, mergedTitles: ['Rain'], separateTitles: ['Rain'] },
      'rows join the first agreeing identity',
    ],
    [[['', '1'], ['', '1']], { merged: 0, separate: 0, mergedTitles: [], separateTitles: [] }, 'untitled rows'],
  ])('%j (%s)', (rows, groups) => {
    expect(sameTitleGroups(rows, targets, [0], new Set())).toEqual(groups);
  });

  it('ignores the given titles and counts nothing without title columns', () => {
    const rows = [['Rain', '12'], ['RAIN', '12']];
    expect(sameTitleGroups(rows, targets, [0], new Set(['rain'])).merged).toBe(0);
    expect(sameTitleGroups(rows, targets, [], new Set())).toEqual({ merged: 0, separate: 0, mergedTitles: [], separateTitles: [] });
  });
});
