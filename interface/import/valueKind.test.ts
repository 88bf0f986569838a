import { describe, expect, it } from 'vitest';
import { refusesStatusValues, valueKind } from './valueKind';

describe('valueKind', () => {
  it.each([
    [['yes', 'no', 'yes', 'live'], 'status', 'plain marks'],
    [['✓', '✓', '✓'], 'status', 'one plain mark'],
    [['review', 'review'], 'status', 'one status-only word'],
    [['sent', 'sent', 'sent'], null, 'one strong word that is no plain mark'],
    [['1', '0', '1', '1'], 'numbers', 'weak marks only'],
    [['yes', 'no', 'yes', 'yes', 'maybe'], 'status', 'four in five'],
    [['yes', 'no', 'maybe', 'perhaps'], null, 'half'],
    [['03/04/2021', '2021-05-03', 'Mar-21', '5 March 2024'], 'date', 'dates'],
    [['2019', '2020', '2021', '1999', 'Mar 2021'], 'year', 'years'],
    [['2', '3', '4', '5', '6'], 'ordinal', 'rising numbers'],
    [['90', '120', '128', '140'], 'bpm', 'tempos, too few to be ordinals'],
    [['128', '90', '140', '100', '120'], 'bpm', 'tempos that do not rise'],
    [['5', '3', '8', '1', '12', '7'], 'numbers', 'small numbers'],
    [['Rain', 'Snow'], null, 'words'],
    [[], null, 'nothing'],
  ])('%j -> %s (%s)', (values, kind, _reason) => {
    expect(valueKind(values)).toBe(kind);
  });

  it('refuses header fields under status values, except skip, stems and the duplicate flag', () => {
    expect(refusesStatusValues('status', { kind: 'track', key: 'notes' })).toBe(true);
    expect(refusesStatusValues('status', { kind: 'vocab', listId: 'genre' })).toBe(true);
    expect(refusesStatusValues('status', { kind: 'track', key: 'stems' })).toBe(false);
    expect(refusesStatusValues('status', { kind: 'track', key: 'duplicateFlag' })).toBe(false);
    expect(refusesStatusValues('status', { kind: 'skip' })).toBe(false);
    expect(refusesStatusValues('bpm', { kind: 'track', key: 'notes' })).toBe(false);
  });
});
