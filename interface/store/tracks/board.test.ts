import { describe, expect, it } from 'vitest';
import { keysBetween } from './board';

describe('keysBetween', () => {
  it.each([
    { previous: 3, next: null, n: 2, keys: [4, 5] },
    { previous: null, next: null, n: 1, keys: [1] },
    { previous: null, next: 2, n: 2, keys: [0, 1] },
    { previous: 1, next: 2, n: 1, keys: [1.5] },
    { previous: 1, next: 2, n: 3, keys: [1.25, 1.5, 1.75] },
    { previous: 7, next: null, n: 1, keys: [8] },
    { previous: null, next: 1, n: 1, keys: [0] },
    { previous: 1, next: 1 + 1e-7, n: 1, keys: null },
  ])('$previous .. $next for $n', ({ previous, next, n, keys }) => {
    expect(keysBetween(previous, next, n)).toEqual(keys);
  });
});
