// The data layer's bulk insert: many rows per statement, within SQLite's
// limit on bound values.
import type { CatalogDb } from './catalogDb';
import type { SqlValue } from './sqlValues';
import type { Statement } from './together';

/** Bound values per statement, below the database's own limit. */
export const maxBoundValues = 30000;

/**
 * `rows` as "head (group), (group), …" statements of at most
 * `maxBoundValues` values each (at least one row per statement).
 */
export function chunkedInserts(head: string, rowGroup: string, valuesPerRow: number, rows: readonly (readonly SqlValue[])[]): Statement[] {
  const rowsPerStatement = Math.max(1, Math.floor(maxBoundValues / valuesPerRow));
  const statements: Statement[] = [];
  for (let at = 0; at < rows.length; at += rowsPerStatement) {
    const run = rows.slice(at, at + rowsPerStatement);
    statements.push({ sql: `${head} ${run.map(() => rowGroup).join(', ')}`, values: run.flat() });
  }
  return statements;
}

/**
 * Inserts `rows` as the statements of `chunkedInserts`, one after the other.
 * A failing statement rejects; the statements before it stay.
 */
export async function insertChunked(
  db: CatalogDb,
  head: string,
  rowGroup: string,
  valuesPerRow: number,
  rows: readonly (readonly SqlValue[])[],
): Promise<void> {
  for (const statement of chunkedInserts(head, rowGroup, valuesPerRow, rows)) await db.execute(statement.sql, statement.values);
}
