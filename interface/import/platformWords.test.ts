import { describe, expect, it } from 'vitest';
import { collectPlatformWords, isPlatformListColumn, platformWordsOf, splitWordAndStatus } from './platformWords';
import type { MapContext } from './targets';

const context: MapContext = {
  platforms: [
    { id: 'p5', name: 'Pond5', code: 'P5' },
    { id: 'art', name: 'Artlist', code: 'ART' },
    { id: 'live', name: 'Live Music Hub', code: null },
  ],
  vocabLists: [],
  textFields: [],
};

describe('splitWordAndStatus', () => {
  it.each([
    ['Pond5 - live', 'Pond5', 'uploaded'],
    ['Pond5-live', 'Pond5-live', null],
    ['Pond5 — на модерации', 'Pond5', 'pending'],
    ['Pond5–rejected', 'Pond5', 'rejected'],
    ['Pond5: to upload', 'Pond5', 'not_uploaded'],
    ['Artlist (review)', 'Artlist', 'pending'],
    ['Artlist [declined]', 'Artlist', 'rejected'],
    ['Artlist in review', 'Artlist', 'pending'],
    ['Music Vine live', 'Music Vine', 'uploaded'],
    ['Artlist 1', 'Artlist 1', null],
    ['Live Music Hub', 'Live Music Hub', null],
    ['live', 'live', null],
    ['Envato - AudioJungle', 'Envato - AudioJungle', null],
  ])('%s -> %s, %s', (part, word, status) => {
    expect(splitWordAndStatus(part, context)).toEqual({ word, status });
  });
});

describe('platformWordsOf', () => {
  it('reads words with their own statuses and leaves out bare marks', () => {
    expect(platformWordsOf('Pond5 - live; Artlist (review)', context)).toEqual([
      { key: 'pond5', word: 'Pond5', status: 'uploaded' },
      { key: 'artlist', word: 'Artlist', status: 'pending' },
    ]);
    expect(platformWordsOf('yes, 1, -, Uppbeat', context)).toEqual([{ key: 'uppbeat', word: 'Uppbeat', status: null }]);
    expect(platformWordsOf('(), [] ; ..', context)).toEqual([]);
  });
});

describe('collectPlatformWords', () => {
  const rows = [
    ['Rain', 'Pond5, MySite', 'Uppbeat'],
    ['Snow', 'pond5; mysite', ''],
    ['', 'OtherSite', ''],
    ['Hail', 'Artlist, Pond 5', 'MySite'],
  ];

  it('lists unknown words first, then similar and presets, then exact, most rows first', () => {
    const words = collectPlatformWords(rows, [1, 2], context, [0]);
    expect(words.map((word) => [word.key, word.word, word.rows, word.columns, word.match.kind])).toEqual([
      ['mysite', 'MySite', 3, [1, 2], 'unknown'],
      ['uppbeat', 'Uppbeat', 1, [2], 'preset'],
      ['pond 5', 'Pond 5', 1, [1], 'similar'],
      ['pond5', 'Pond5', 2, [1], 'exact'],
      ['artlist', 'Artlist', 1, [1], 'exact'],
    ]);
  });

  it('counts untitled rows when no title columns are given', () => {
    expect(collectPlatformWords(rows, [1], context).map((word) => word.key)).toContain('othersite');
  });
});

describe('isPlatformListColumn', () => {
  it.each([
    [['Pond5', 'Artlist', 'Pond5'], true, 'two distinct known words'],
    [['Pond5', 'Pond5, MySite', 'Pond5'], true, 'one known word, a value lists two'],
    [['Pond5', 'Pond5', 'Pond5'], false, 'one word and never two in a value'],
    [['Pond5, Artlist', 'rain', 'fog', 'mist'], false, 'under 60 % name a platform'],
    [['Pond5, Artlist', 'Pond5 and a very long sentence about it', 'Artlist', 'Pond5', 'Artlist', 'Pond5'], true, 'a long text, under 20 %'],
    [['Pond5, A very long sentence that goes on and on', 'Artlist, another very long sentence here, yes', 'Pond5', 'Artlist'], false, 'long words in 20 % or more'],
    [[], false, 'no values'],
  ])('%j: %s (%s)', (values, list) => {
    expect(isPlatformListColumn(values, context)).toBe(list);
  });
});
