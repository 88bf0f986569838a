import { describe, expect, it } from 'vitest';
import { track } from '../testing/tracks';
import { findMatches, highlightParts, isNumberQuery, looksLikeYearOrTempo, normalizeQuery, trackMatchesQuery } from './queryMatch';

const marked = (text: string, query: string) =>
  highlightParts(text, normalizeQuery(query))
    .filter((part) => part.marked)
    .map((part) => part.text);

describe('normalizeQuery', () => {
  it.each([
    ['  Café   Noir ', 'cafe noir'],
    ['Cafe\u0301', 'cafe'],
    ['\t\n', ''],
  ])('%j → %j', (text, query) => expect(normalizeQuery(text)).toBe(query));
});

describe('matching a track', () => {
  const cafe = track({ title: 'Café Noir', description: 'A boiling pot of noir jazz' });
  const described = track({ title: 'Rain', description: 'Soft choir voices' });
  const rock = track({ title: 'Storm', tags: ['rock ockham'] });
  const dashed = track({ title: 'Dust', description: 'lo-fi beat' });
  const twelve = track({ title: 'Twelve', catalogNo: '12' });
  const hundred = track({ title: 'Hundred', catalogNo: '123' });
  const istanbul = track({ title: 'İstanbul Nights' });

  it.each([
    ['cafe', cafe, true],
    ['oir', cafe, true],
    ['oir', described, false],
    ['ock', rock, true],
    ['-fi', dashed, true],
    ['#12', twelve, true],
    ['#12', hundred, false],
    ['12', twelve, true],
    ['İstanbul', istanbul, true],
  ])('%j against %j: %s', (query, which, found) => {
    expect(trackMatchesQuery(which, normalizeQuery(query))).toBe(found);
  });

  it('marks the accented title where the plain query matches', () => {
    expect(marked('Café Noir', 'cafe')).toEqual(['Café']);
  });

  it('marks nothing in a title whose lower case changes its length', () => {
    expect(marked('İstanbul Nights', 'İstanbul')).toEqual([]);
  });

  it('marks every occurrence, scanning on after each', () => {
    expect(marked('La la land', 'la')).toEqual(['La', 'la', 'la']);
  });

  it('finds the word-start hit that follows a mid-word one', () => {
    expect(findMatches('rock ockham', 'ock', 'word')).toEqual([{ start: 5, end: 8 }]);
    expect(findMatches('rock ockham', 'ock', 'any')).toEqual([
      { start: 1, end: 4 },
      { start: 5, end: 8 },
    ]);
    expect(findMatches('lo-fi', '-fi', 'word')).toEqual([{ start: 2, end: 5 }]);
  });

  it.each([
    ['12', '#12', true],
    ['12', '12', true],
    ['123', '#12', false],
    [' A7 ', 'a7', true],
    [null, '12', false],
  ])('number %j for query %j: %s', (number, query, equal) => {
    expect(isNumberQuery(number, query)).toBe(equal);
  });

  it.each([
    ['90', true],
    ['2024', true],
    ['7', false],
    ['12345', false],
    ['12a', false],
  ])('%j looks like a year or tempo: %s', (query, yes) => expect(looksLikeYearOrTempo(query)).toBe(yes));
});
