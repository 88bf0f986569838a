import { describe, expect, it } from 'vitest';
import { wantsVacuum } from './catalogDb';

describe('wantsVacuum', () => {
  it.each([
    [3000, 1600, true],
    [2000, 1900, false],
    [3000, 1500, false],
    [2001, 1001, true],
    [0, 0, false],
  ])('%i pages with %i free: %s', (pages, free, vacuum) => {
    expect(wantsVacuum(pages, free)).toBe(vacuum);
  });
});
