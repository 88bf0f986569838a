import { describe, expect, it } from 'vitest';
import { longestFittingCut, middleCut } from './middleCut';

describe('middleCut', () => {
  it.each([
    ['short text stays whole', 'abc', 5, 'abc'],
    ['keeps the last ⌈0.55 n⌉ characters', 'abcdefghijklmnopqrst', 10, 'abcd…opqrst'],
    ['odd n rounds the end up', 'abcdefghijklmnopqrst', 5, 'ab…rst'],
    ['never fewer than 2', 'abcdefghij', 0, '…ij'],
    ['counts characters, not code units', '😀😀😀😀😀😀😀😀', 4, '😀…😀😀😀'],
  ])('%s', (_, text, keep, expected) => {
    expect(middleCut(text, keep)).toBe(expected);
  });

  it('finds the longest cut that fits', () => {
    const text = 'Night Drive - Alternative Mix Final.wav';
    expect(longestFittingCut(text, (cut) => cut.length <= 16)).toBe(middleCut(text, 15));
    expect(longestFittingCut(text, () => true)).toBe(text);
    expect(longestFittingCut(text, () => false)).toBe(middleCut(text, 2));
  });
});
