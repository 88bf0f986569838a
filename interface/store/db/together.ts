// Several statements sent as one request inside one transaction: either all
// of them land or none, and the catalogue commits once instead of once each.
import type { CatalogDb } from './catalogDb';
import type { SqlValue } from './sqlValues';

/** One statement and the values of its "?" placeholders. */
export interface Statement {
  sql: string;
  values: SqlValue[];
}

/**
 * Runs the statements as one transaction in one request: the bridge rolls back
 * what a failing statement leaves open, so either all of them land or none.
 * Rejects with the bridge's error; then nothing of them is written.
 */
export async function executeTogether(db: CatalogDb, statements: readonly Statement[]): Promise<void> {
  if (statements.length === 0) return;
  await db.execute(
    `BEGIN IMMEDIATE; ${statements.map((statement) => statement.sql).join('; ')}; COMMIT`,
    statements.flatMap((statement) => statement.values),
  );
}
