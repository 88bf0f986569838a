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
  await executeInTurn(db, [statements]);
}

/**
 * Runs each group of statements as a transaction of its own, one after the
 * other, all in one request; a group of one statement is sent bare, as a
 * statement is a transaction by itself. Rejects with the bridge's error: the
 * groups before the failing one stay written, the failing one is rolled back
 * whole, and the ones after it never run.
 */
export async function executeInTurn(db: CatalogDb, groups: ReadonlyArray<readonly Statement[]>): Promise<void> {
  const filled = groups.filter((statements) => statements.length > 0);
  if (filled.length === 0) return;
  const texts = filled.map((statements) =>
    statements.length === 1 ? statements[0].sql : `BEGIN IMMEDIATE; ${statements.map((statement) => statement.sql).join('; ')}; COMMIT`,
  );
  await db.execute(
    texts.join('; '),
    filled.flatMap((statements) => statements.flatMap((statement) => statement.values)),
  );
}
