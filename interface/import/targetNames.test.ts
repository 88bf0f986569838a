import { describe, expect, it } from 'vitest';
import { targetKey, targetLabel, titleColumns } from './targetNames';
import type { ImportTarget, MapContext } from './targets';

const context: MapContext = {
  platforms: [],
  vocabLists: [{ id: 'v1', name: 'Instruments' }],
  textFields: [{ id: 'f1', name: 'Lyrics' }],
  checks: [{ id: 'c1', name: 'Mastered' }],
};

describe('targetLabel and targetKey', () => {
  it.each<[ImportTarget, string, string | null]>([
    [{ kind: 'skip' }, 'Skip', null],
    [{ kind: 'track', key: 'catalogNumber' }, '#', 'track:catalogNumber'],
    [{ kind: 'track', key: 'tags' }, 'Tags', null],
    [{ kind: 'track', key: 'versions' }, 'Versions', null],
    [{ kind: 'vocab', listId: 'v1' }, 'Instruments', 'vocab:v1'],
    [{ kind: 'vocab', listId: 'gone' }, 'List', 'vocab:gone'],
    [{ kind: 'field', fieldId: 'f1' }, 'Lyrics', 'field:f1'],
    [{ kind: 'field', fieldId: 'gone' }, 'Field', 'field:gone'],
    [{ kind: 'check', checkId: 'c1' }, 'Mastered', 'check:c1'],
    [{ kind: 'check', checkId: 'gone' }, 'Check', 'check:gone'],
    [{ kind: 'newField', name: 'Plays (total)' }, 'Plays (total)', 'newField:plays total'],
    [{ kind: 'newVocab', name: 'Colours' }, 'Colours', 'newVocab:colours'],
    [{ kind: 'newCheck', name: 'Mixed?' }, 'Mixed?', 'newCheck:mixed?'],
    [{ kind: 'platform', name: 'Pond5', platformId: 'p5' }, 'Pond5', 'platform:p5'],
    [{ kind: 'platform', name: 'My Site', platformId: null }, 'My Site', 'platform:my site'],
    [
      { kind: 'alias', name: 'Pond5', platformId: 'p5', also: [{ name: 'Artlist', platformId: 'art' }, { name: 'New One', platformId: null }] },
      'Name on Pond5, Artlist, New One',
      'alias:art+new one+p5',
    ],
    [{ kind: 'platformList', assumed: 'uploaded' }, 'Platforms list', null],
  ])('%j', (target, label, key) => {
    expect(targetLabel(target, context)).toBe(label);
    expect(targetKey(target)).toBe(key);
  });
});

describe('titleColumns', () => {
  it.each([
    [[3, 1, 5], 1, [1, 3, 5]],
    [[], 2, [2]],
    [[1, 2], -1, []],
  ])('titleFrom %j, title %d -> %j', (titleFrom, title, columns) => {
    expect(titleColumns({ titleFrom }, title)).toEqual(columns);
  });
});
