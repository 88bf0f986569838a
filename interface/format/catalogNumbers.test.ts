import { describe, expect, it } from 'vitest';
import { compareCatalogNumbers } from './catalogNumbers';

const sorted = (numbers: string[], direction: 1 | -1) => [...numbers].sort((a, b) => compareCatalogNumbers(a, b, direction));

describe('compareCatalogNumbers', () => {
  it.each([
    [1, ['A10', 'A9', '', 'a2'], ['a2', 'A9', 'A10', '']],
    [-1, ['A10', 'A9', '', 'a2'], ['A10', 'A9', 'a2', '']],
    [1, ['  ', 'B1', ''], ['B1', '  ', '']],
    [-1, ['  ', 'B1', ''], ['B1', '  ', '']],
    [1, ['PQ-100-b', 'PQ-100', 'PQ-20', 'pq-100-a'], ['PQ-20', 'PQ-100', 'pq-100-a', 'PQ-100-b']],
    [1, ['007', '7', '6'], ['6', '007', '7']],
  ] as const)('direction %d sorts %j as %j', (direction, numbers, expected) => {
    expect(sorted([...numbers], direction)).toEqual(expected);
  });

  it('counts two blanks as equal', () => {
    expect(compareCatalogNumbers('', '   ', 1)).toBe(0);
    expect(compareCatalogNumbers(null, undefined, -1)).toBe(0);
  });
});
