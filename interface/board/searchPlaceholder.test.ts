import { describe, expect, it } from 'vitest';
import { longestFitting } from './searchPlaceholder';

// Each character is 10 pixels wide.
const measure = (text: string) => text.length * 10;
const texts = ['Search tracks…  (Ctrl + F)', 'Search tracks…', 'Search…'];

describe('the longest placeholder that fits', () => {
  it.each([
    { width: 400, shown: 'Search tracks…  (Ctrl + F)' },
    { width: 260, shown: 'Search tracks…  (Ctrl + F)' },
    { width: 259, shown: 'Search tracks…' },
    { width: 140, shown: 'Search tracks…' },
    { width: 139, shown: 'Search…' },
    { width: 20, shown: 'Search…' },
  ])('at $width px: "$shown"', ({ width, shown }) => {
    expect(longestFitting(texts, width, measure)).toBe(shown);
  });
});
