import { describe, expect, it } from 'vitest';
import type { ColumnInfo } from './analyseSheet';
import { fullListGroups } from './fullList';
import type { MapContext } from './targets';

const context: MapContext = {
  platforms: [{ id: 'p5', name: 'Pond5', code: 'P5' }],
  vocabLists: [{ id: 'genre', name: 'Genre' }],
  textFields: [{ id: 'notes', name: 'Notes' }, { id: 'f1', name: 'Publisher' }],
  checks: [{ id: 'c1', name: 'Mastered' }],
  stageNames: [],
};

const column = (header: string, samples: string[]): ColumnInfo => ({ index: 2, header, samples, filled: samples.length, suggestion: { kind: 'skip' }, why: 'header' });

describe('the full list of targets', () => {
  it('puts the marks group first for a column of status words, its check found by name', () => {
    const groups = fullListGroups(column('Mastered?', ['TRUE', 'FALSE']), context, '', []);
    expect(groups[0].options.map((entry) => entry.target)).toEqual([
      { kind: 'platform', name: 'Mastered?', platformId: null },
      { kind: 'check', checkId: 'c1' },
    ]);
  });

  it('keeps track fields out of the text fields', () => {
    const groups = fullListGroups(column('Info', ['a b']), context, '', []);
    expect(groups.find((group) => group.name === 'Text fields')?.options.map((entry) => entry.label)).toEqual(['Publisher']);
  });

  it.each([
    { search: 'zzz', groups: ['Create'], named: 'zzz' },
    { search: 'pond', groups: ['Platforms', 'Names on platforms', 'Create'], named: 'pond' },
    { search: '', groups: ['Track fields', 'Vocabularies', 'Text fields', 'Checks', 'Platforms', 'Names on platforms', '', 'Create'], named: 'Info' },
  ])('search “$search” shows $groups', ({ search, groups, named }) => {
    const found = fullListGroups(column('Info', ['a b']), context, search, []);
    expect(found.map((group) => group.name)).toEqual(groups);
    expect(found.at(-1)!.options[0].target).toEqual({ kind: 'newField', name: named });
  });
});
