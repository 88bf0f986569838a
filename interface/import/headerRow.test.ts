import { describe, expect, it } from 'vitest';
import { findHeaderRow, looksLikeHeaderRow } from './headerRow';

describe('looksLikeHeaderRow', () => {
  it.each([
    [['Title', 'BPM', 'Pond5'], true, 'names'],
    [['My catalogue 2024'], false, 'one cell'],
    [['Title', '', '  '], false, 'one non-blank cell'],
    [['Rain', 'yes', 'no'], false, 'half or more status words'],
    [['Rain', '120', '2019', '3.5'], false, 'mostly numbers'],
    [['Title', 'A header far longer than forty characters, surely', 'Another header that is also very long indeed'], false, 'mostly long'],
    [['#', 'Title', 'BPM', '1,2'], true, 'one number among names'],
  ])('%j: %s (%s)', (cells, header) => {
    expect(looksLikeHeaderRow(cells)).toBe(header);
  });
});

describe('findHeaderRow', () => {
  it('finds the names under a one-cell file title', () => {
    expect(findHeaderRow([['Tracks of 2024'], ['Title', 'BPM', 'Genre'], ['Rain', '120', 'Ambient']])).toBe(1);
  });

  it('finds none when the first six rows are all data', () => {
    const data = Array.from({ length: 8 }, (_, n) => [String(n + 1), 'yes', 'no']);
    data[7] = ['Title', 'BPM', 'Genre'];
    expect(findHeaderRow(data)).toBe(-1);
    expect(findHeaderRow([])).toBe(-1);
  });
});
