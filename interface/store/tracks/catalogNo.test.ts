import { describe, expect, it } from 'vitest';
import { incrementCatalogNo, nextFreeCatalogNo } from './catalogNo';

describe('incrementCatalogNo', () => {
  it.each([
    ['TRK-099', 'TRK-100'],
    ['A7b', 'A8b'],
    ['9', '10'],
    ['007', '008'],
    ['v2-mix-09', 'v2-mix-10'],
    ['demo', '1'],
    ['', '1'],
    ['12345678901234567890123', '12345678901234567890124'],
    ['X-99999999999999999999', 'X-100000000000000000000'],
  ])('%j → %j', (label, next) => {
    expect(incrementCatalogNo(label)).toBe(next);
  });
});

describe('nextFreeCatalogNo', () => {
  it.each([
    { newest: null, taken: [], next: '1' },
    { newest: 'A-010', taken: ['a-009', 'a-010'], next: 'A-011' },
    { newest: 'A-010', taken: ['a-011', 'a-010'], next: 'A-012' },
    { newest: '12', taken: ['13', '12'], next: '14' },
    { newest: 'demo', taken: ['demo'], next: '1' },
    { newest: 'demo', taken: ['demo', '1', '2'], next: '3' },
  ])('after $newest with $taken taken gives $next', ({ newest, taken, next }) => {
    expect(nextFreeCatalogNo(newest, new Set(taken))).toBe(next);
  });
});
