// The touched stamp put back against a real host.
import { describe, expect, it } from 'vitest';
import { LONG_AGO, recordingDb, useCatalogSuite } from '../testing/catalogFixture';
import { restoreTouchedAt } from './touched';

const suite = useCatalogSuite();

describe('restoreTouchedAt', () => {
  it('writes 1,200 saved times back in one statement, each its own value or none', async () => {
    const { db } = suite;
    const ids = Array.from({ length: 1200 }, (_, n) => `t${n}`);
    for (const run of [ids.slice(0, 600), ids.slice(600)]) {
      await db.execute(`INSERT INTO tracks (id, title) VALUES ${run.map(() => "(?, 'T')").join(', ')}`, run);
    }
    const recorded = recordingDb(db);
    await restoreTouchedAt(
      recorded,
      ids.map((id, n) => ({ id, touchedAt: n < 1100 ? `${LONG_AGO}.${n}` : null })),
    );
    expect(recorded.statements).toHaveLength(1);
    const rows = await db.select("SELECT id, touched_at FROM tracks ORDER BY CAST(substr(id, 2) AS INTEGER)");
    expect(rows.map((row) => row.touched_at)).toEqual(ids.map((_, n) => (n < 1100 ? `${LONG_AGO}.${n}` : null)));
  });
});
