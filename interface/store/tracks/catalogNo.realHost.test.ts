// Catalogue numbers against a real host.
import { describe, expect, it } from 'vitest';
import type { CatalogDb } from '../db/catalogDb';
import { nextCatalogNo, setCatalogNumber } from './catalogNo';
import { trackColumn, useCatalogSuite } from '../testing/catalogFixture';
import { createTrack } from './tracks';

const suite = useCatalogSuite();

async function insertNumbered(db: CatalogDb, numbers: string[]): Promise<void> {
  for (const [at, number] of numbers.entries()) {
    await db.execute('INSERT INTO tracks (id, title, catalog_no) VALUES (?, ?, ?)', [`n${at}`, `Track ${at}`, number]);
  }
}

describe('catalogue numbers', () => {
  it.each([
    { numbers: [], next: '1' },
    { numbers: ['A-009', 'A-010'], next: 'A-011' },
    { numbers: ['A-011', 'A-010'], next: 'A-012' },
    { numbers: ['13', '12'], next: '14' },
    { numbers: ['demo'], next: '1' },
    { numbers: ['1', 'demo'], next: '2' },
    { numbers: ['TRK-099'], next: 'TRK-100' },
    { numbers: ['A7b'], next: 'A8b' },
    { numbers: ['5', '   '], next: '6' },
    { numbers: ['a-2', 'A-1'], next: 'A-3' },
    { numbers: ['99999999999999999999'], next: '100000000000000000000' },
  ])('after $numbers (oldest first) comes $next', async ({ numbers, next }) => {
    await insertNumbered(suite.db, numbers);
    expect(await nextCatalogNo(suite.db)).toBe(next);
  });

  it('numbers new catalogue tracks 1, 2 and leaves working tracks without one', async () => {
    const { db } = suite;
    const first = await createTrack(db, { title: 'One', catalogNo: '  ' });
    const second = await createTrack(db, { title: 'Two' });
    const working = await createTrack(db, { title: 'Idea', stage: 'in_progress', catalogNo: '77' });
    expect([await trackColumn(db, first, 'catalog_no'), await trackColumn(db, second, 'catalog_no')]).toEqual(['1', '2']);
    expect(await trackColumn(db, working, 'catalog_no')).toBeNull();
    expect(await setCatalogNumber(db, working, ' ')).toBe('3');
    expect(await setCatalogNumber(db, first, ' X-1 ')).toBe('X-1');
  });
});
