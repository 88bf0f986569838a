import { describe, expect, it } from 'vitest';
import { track } from '../../library/testing/tracks';
import { findMatches, highlightParts, isNumberQuery, looksLikeYearOrTempo, normalizeQuery, trackMatchesQuery } from './queryMatch';
import { searchHit } from '../../library/search/searchGroups';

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

describe('the snippet of a hit', () => {
  const long = `${'word '.repeat(5)}unique finding ${'x'.repeat(200)}`;

  it('starts at the word of a match past 12 characters and ends with … past 140 more', () => {
    const hit = searchHit(track({ description: long }), 'find', null);
    expect(hit).toMatchObject({ label: 'in description', before: '', match: 'find' });
    expect(hit!.after).toHaveLength(140 + 1);
    expect(hit!.after.endsWith('…')).toBe(true);
  });

  it('starts a mid-word name hit at its word', () => {
    const named = track({ title: 'Sky', namesOnPlatforms: [{ platformId: 'p1', name: 'Over the long winding river' }] });
    expect(searchHit(named, 'inding', null)).toEqual({ label: 'on Pond5', before: 'w', match: 'inding', after: ' river' });
  });

  it('starts at 0 for a match within 12 characters, without … at the end', () => {
    expect(searchHit(track({ description: 'a quiet   choir here' }), 'choir', null)).toEqual({
      label: 'in description',
      before: 'a quiet ',
      match: 'choir',
      after: ' here',
    });
  });

  it.each([
    ['a title hit', track({ title: 'Choir', description: 'choir' }), 'choir'],
    ['a number hit', track({ catalogNo: '44', description: '#44' }), '44'],
  ])('has none for %s', (_, which, query) => expect(searchHit(which, query, null)).toBeNull());

  it('prefers a name over running text, and honours the scope', () => {
    const both = track({ title: 'Sky', description: 'sunrise', namesOnPlatforms: [{ platformId: 'p1', name: 'Sunrise' }] });
    expect(searchHit(both, 'sun', null)?.label).toBe('on Pond5');
    expect(searchHit(both, 'sun', 'descriptions')?.label).toBe('in description');
  });
});
