// Small rules of the data layer: dates, lengths, folding, codes, board keys,
// packed statuses and the vacuum rule.
import { describe, expect, it } from 'vitest';
import { keysBetween } from './board';
import { wantsVacuum } from './catalogDb';
import { unpackStatuses } from './catalogTracks';
import { localDateOf, yearOf } from './dates';
import { parseDuration, splitDurations } from './durationText';
import { foldText } from './foldText';
import { platformCodeFromName } from './platformCode';

describe('dates', () => {
  it.each([
    ['2024-05-01', 2024],
    ['1999', 1999],
    ['0000-01-01', null],
    ['24-05-01', null],
    ['', null],
    [null, null],
  ])('yearOf(%j) = %j', (date, year) => {
    expect(yearOf(date)).toBe(year);
  });

  it('reads a database time as UTC', () => {
    const local = new Date(Date.UTC(2024, 0, 31, 23, 30, 0));
    const expected = `${local.getFullYear()}-${String(local.getMonth() + 1).padStart(2, '0')}-${String(local.getDate()).padStart(2, '0')}`;
    expect(localDateOf('2024-01-31 23:30:00')).toBe(expected);
  });

  it.each([[''], [null], ['not a time']])('localDateOf(%j) is null', (text) => {
    expect(localDateOf(text)).toBeNull();
  });
});

describe('lengths', () => {
  it.each([
    ['3:12, 0:30 / 0:15', ['3:12', '0:30', '0:15']],
    ['3:12;;1:00|  2:00', ['3:12', '1:00', '2:00']],
    ['- , intro, 2024-05-01, 45', ['45']],
    ['', []],
    [null, []],
  ])('splitDurations(%j)', (text, entries) => {
    expect(splitDurations(text)).toEqual(entries);
  });

  it.each([
    ['3:12', 192],
    ['1:02:03', 3723],
    ['95', 95],
    [' 0:05 ', 5],
    ['1:2:3:4', null],
    ['3.12', null],
    ['', null],
  ])('parseDuration(%j) = %j', (text, seconds) => {
    expect(parseDuration(text)).toBe(seconds);
  });
});

describe('foldText', () => {
  it.each([
    ['Café Noir', 'cafe noir'],
    ['ЁЛКА', 'елка'],
    ['İstanbul', 'istanbul'],
    ['한글', '한글'],
  ])('%j → %j, keeping the length', (text, folded) => {
    expect(foldText(text)).toBe(folded);
    expect(folded.length).toBe(text.length);
  });
});

describe('platformCodeFromName', () => {
  it.each([
    ['Music Vine', 'MV'],
    ['Pixabay', 'PIX'],
    ['100audio', '100'],
    ['Adobe / Music Revolution', 'AMR'],
    ['one two three four five', 'OTTF'],
    ['  ', ''],
    ['пять звёзд', 'ПЗ'],
  ])('%j → %j', (name, code) => {
    expect(platformCodeFromName(name)).toBe(code);
  });
});

describe('keysBetween', () => {
  it.each([
    { previous: 3, next: null, n: 2, keys: [4, 5] },
    { previous: null, next: null, n: 1, keys: [1] },
    { previous: null, next: 2, n: 2, keys: [0, 1] },
    { previous: 1, next: 2, n: 1, keys: [1.5] },
    { previous: 1, next: 1 + 1e-7, n: 1, keys: null },
  ])('$previous .. $next for $n', ({ previous, next, n, keys }) => {
    expect(keysBetween(previous, next, n)).toEqual(keys);
  });
});

describe('unpackStatuses', () => {
  const ids = ['p0', 'p1', 'p2'];
  it.each([
    ['0u,1n,2p', { p0: 'uploaded', p1: 'not_uploaded', p2: 'pending' }],
    ['2r,0m', { p2: 'rejected', p0: 'not_marked' }],
    ['1x', { p1: 'not_marked' }],
    ['7u,0u', { p0: 'uploaded' }],
    ['', {}],
  ])('%j', (packed, statuses) => {
    expect(unpackStatuses(packed, ids)).toEqual(statuses);
  });
});

describe('wantsVacuum', () => {
  it.each([
    [3000, 1600, true],
    [2000, 1900, false],
    [3000, 1500, false],
    [2001, 1001, true],
    [0, 0, false],
  ])('%i pages with %i free: %s', (pages, free, vacuum) => {
    expect(wantsVacuum(pages, free)).toBe(vacuum);
  });
});
