import { describe, expect, it } from 'vitest';
import { countUnreadable, inProgressCount, urlTitleCount } from './columnChecks';
import type { ImportTarget } from './targets';

const rows = (values: string[]) => values.map((value) => [value]);

describe('countUnreadable', () => {
  it.each<[ImportTarget, string[], number]>([
    [{ kind: 'track', key: 'date' }, ['25/03/2021', 'soon', '-', 'n/a', '', 'Mar-21', 'later'], 2],
    [{ kind: 'track', key: 'year' }, ['2019', 'about 2020', 'old', 'none', '?'], 1],
    [{ kind: 'track', key: 'bpm' }, ['120', '~90 bpm', 'fast', 'нет', 'slow'], 2],
    [{ kind: 'track', key: 'notes' }, ['anything'], 0],
    [{ kind: 'newField', name: 'Date' }, ['soon'], 0],
  ])('%j', (target, values, unreadable) => {
    expect(countUnreadable(rows(values), 0, target)).toBe(unreadable);
  });
});

describe('urlTitleCount', () => {
  it('counts titles made from store links and gives the first', () => {
    const sheet = [
      ['https://audiojungle.net/item/dark-cinematic-trailer/123456', ''],
      ['https://example.com/123', 'Plain'],
      ['https://example.com/123', ''],
      ['www.pond5.com/item/epic-rise', ''],
    ];
    expect(urlTitleCount(sheet, [0, 1])).toEqual({ count: 2, example: 'Dark Cinematic Trailer' });
    expect(urlTitleCount(sheet, [])).toEqual({ count: 0, example: null });
  });
});

describe('inProgressCount', () => {
  it.each<[string[], { count: number; words: string[]; rest: number }]>([
    [['WIP', 'done', 'wip', '', 'In progress'], { count: 3, words: ['WIP', 'In progress'], rest: 2 }],
    [['Mixing', 'released'], { count: 1, words: ['Mixing'], rest: 1 }],
    [['done', ''], { count: 0, words: [], rest: 2 }],
  ])('%j', (values, expected) => {
    expect(inProgressCount(rows(values), 0, ['Mixing'])).toEqual(expected);
  });
});
