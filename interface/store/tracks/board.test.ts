import { describe, expect, it } from 'vitest';
import { keysBetween } from './board';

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
