// The data layer's bulk insert: many rows per statement, within SQLite's
// limit on bound values.
import type { CatalogDb } from './catalogDb';
import type { SqlValue } from './sqlValues';

/** Bound values per statement, below the database's own limit. */
export const maxBoundValues = 30000;

/**
 * Inserts `rows` as "head (group), (group), …" statements of at most
 * `maxBoundValues` values each (at least one row per statement), one after
 * the other. A failing statement rejects; the statements before it stay.
 */
export async function insertChunked(
  db: CatalogDb,
  head: string,
  rowGroup: string,
  valuesPerRow: number,
  rows: readonly (readonly SqlValue[])[],
): Promise<void> {
  const rowsPerStatement = Math.max(1, Math.floor(maxBoundValues / valuesPerRow));
  for (let at = 0; at < rows.length; at += rowsPerStatement) {
    const run = rows.slice(at, at + rowsPerStatement);
    await db.execute(`${head} ${run.map(() => rowGroup).join(', ')}`, run.flat());
  }
}
