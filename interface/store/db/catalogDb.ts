// The window's one connection handle to the catalogue: opened once per page,
// tidied at open, and shared by every catalogue function of the data layer.
import type { ColumnTable } from './columnRows';
import { execute, loadCatalog, select, selectColumns, type ExecuteResult } from './db';
import type { Row, SqlValue } from './sqlValues';

/** The connection handle every data-layer function takes first. */
export interface CatalogDb {
  select<T extends Row = Row>(query: string, values?: readonly SqlValue[]): Promise<T[]>;
  selectColumns(query: string, values?: readonly SqlValue[]): Promise<ColumnTable>;
  execute(query: string, values?: readonly SqlValue[]): Promise<ExecuteResult>;
}

const bridgeHandle: CatalogDb = {
  select,
  selectColumns,
  execute,
};

let openRequest: Promise<CatalogDb> | null = null;

/** Above this many pages a file whose pages are mostly free is compacted at open. */
export const VACUUM_MIN_PAGES = 2000;

/** Whether the launch housekeeping compacts a file of these page counts. */
export function wantsVacuum(pageCount: number, freePages: number): boolean {
  return pageCount > VACUUM_MIN_PAGES && freePages / pageCount > 0.5;
}

function firstNumber(rows: Row[]): number {
  const value = rows[0] ? Object.values(rows[0])[0] : undefined;
  return typeof value === 'number' && Number.isFinite(value) ? value : 0;
}

/**
 * Folds the journal in and compacts a mostly empty file. Never fails: each
 * failure is a console warning and the handle is handed out all the same.
 */
export async function launchHousekeeping(db: CatalogDb): Promise<void> {
  try {
    await db.execute('PRAGMA wal_checkpoint(TRUNCATE)');
  } catch (error) {
    console.warn('launch housekeeping: wal_checkpoint skipped —', error);
  }
  try {
    const pageCount = firstNumber(await db.select('PRAGMA page_count'));
    const freePages = firstNumber(await db.select('PRAGMA freelist_count'));
    if (wantsVacuum(pageCount, freePages)) await db.execute('VACUUM');
  } catch (error) {
    console.warn('launch housekeeping: vacuum skipped —', error);
  }
}

/**
 * The window's shared open request: loads (creating and migrating) the
 * catalogue once, runs the launch housekeeping and answers the handle. A
 * failed load rejects with the bridge's message, and keeps rejecting with it
 * for the rest of the page's life (until `closeCatalogDb`).
 */
export function openCatalogDb(): Promise<CatalogDb> {
  openRequest ??= loadCatalog().then(async () => {
    await launchHousekeeping(bridgeHandle);
    return bridgeHandle;
  });
  return openRequest;
}

/**
 * Forgets the open request, once it has settled, so that the next open loads
 * afresh. The host's connections stay the host's: a window may not close
 * them, and a restore lets go of them itself.
 */
export async function closeCatalogDb(): Promise<void> {
  const request = openRequest;
  openRequest = null;
  await request?.catch(() => undefined);
}
