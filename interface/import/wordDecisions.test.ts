import { describe, expect, it } from 'vitest';
import type { WordDecision } from './importTypes';
import type { CollectedPlatformWord } from './platformWords';
import { importWordDecisions, wordsDecided } from './wordDecisions';

const word = (key: string, written: string, kind: CollectedPlatformWord['match']['kind'], platformId: string | null, name: string): CollectedPlatformWord => ({
  key,
  word: written,
  rows: 1,
  columns: [1],
  match: { kind, platformId, name },
});

const words = [
  word('pond5', 'Pond5', 'exact', 'p5', 'Pond5'),
  word('pond 5', 'Pond 5', 'similar', 'p5', 'Pond5'),
  word('ub', 'UB', 'preset', null, 'Uppbeat'),
  word('mysite', 'MySite', 'unknown', null, 'MySite'),
  word('junk', 'junk', 'unknown', null, 'junk'),
];

describe('importWordDecisions', () => {
  it('sends undecided words to their match or a new platform, and keeps a skipped word skipped', () => {
    const decided = new Map<string, WordDecision>([
      ['junk', null],
      ['pond 5', { name: 'Pond 5', platformId: null }],
    ]);
    expect([...importWordDecisions(words, decided)]).toEqual([
      ['pond5', { name: 'Pond5', platformId: 'p5' }],
      ['pond 5', { name: 'Pond 5', platformId: null }],
      ['ub', { name: 'Uppbeat', platformId: null }],
      ['mysite', { name: 'MySite', platformId: null }],
      ['junk', null],
    ]);
  });

  it('counts a column done once every word that is no catalogue platform is decided', () => {
    const some = new Map<string, WordDecision>([['pond 5', null], ['ub', null], ['mysite', null]]);
    expect(wordsDecided(words, some)).toBe(false);
    expect(wordsDecided(words, new Map([...some, ['junk', null]]))).toBe(true);
  });
});
