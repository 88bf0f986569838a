// The touched stamp put back against a real host.
import { describe, expect, it } from 'vitest';
import { LONG_AGO, recordingDb, useCatalogSuite } from '../testing/catalogFixture';
import { restoreTouchedAt } from './touched';

const suite = useCatalogSuite();

describe('restoreTouchedAt', () => {
  it('writes one statement per saved value and per 500 tracks', async () => {
    const { db } = suite;
    const ids = Array.from({ length: 1200 }, (_, n) => `t${n}`);
    for (const run of [ids.slice(0, 600), ids.slice(600)]) {
      await db.execute(`INSERT INTO tracks (id, title) VALUES ${run.map(() => "(?, 'T')").join(', ')}`, run);
    }
    const recorded = recordingDb(db);
    await restoreTouchedAt(
      recorded,
      ids.map((id, n) => ({ id, touchedAt: n < 1100 ? LONG_AGO : null })),
    );
    expect(recorded.statements).toHaveLength(4);
    const rows = await db.select('SELECT touched_at, COUNT(*) AS n FROM tracks GROUP BY touched_at ORDER BY touched_at');
    expect(rows).toEqual([
      { touched_at: null, n: 100 },
      { touched_at: LONG_AGO, n: 1100 },
    ]);
  });
});
