// For suites against a real host: the window's catalogue handle, a way back
// to an empty catalogue between cases, and a handle that notes its statements.
import { afterAll, beforeAll, beforeEach } from 'vitest';
import { startRealHost, type RealHost } from '../../testing/realHost';
import { openCatalogDb, type CatalogDb } from '../db/catalogDb';
import { BOARD_AND_PREFERENCE_TABLES, STRUCTURE_TABLES, TRACK_TABLES } from '../catalog/resetCatalog';
import { installMemoryStorage, type MemoryStorage } from '../../testing/memoryStorage';

// Every table of the program, children before the tables they point at.
const PROGRAM_TABLES = [
  'track_feedback',
  ...TRACK_TABLES,
  ...STRUCTURE_TABLES,
  ...BOARD_AND_PREFERENCE_TABLES,
  'places',
  'folder_inbox',
  'file_answers',
];

/** Empties every table and puts back the rows a new catalogue starts with. */
export async function emptyCatalog(db: CatalogDb): Promise<void> {
  for (const table of PROGRAM_TABLES) await db.execute(`DELETE FROM ${table}`);
  await db.execute("INSERT INTO lists (id, name, sort_order) VALUES ('stocks', 'Audio stocks', 1)");
  await db.execute(
    "INSERT INTO platform_groups (id, name, sort_order, list_id) VALUES ('default-group', 'Platforms', 0, 'stocks')",
  );
}

export interface CatalogSuite {
  host: RealHost;
  db: CatalogDb;
  storage: MemoryStorage;
}

/**
 * Starts a host for the suite and opens the catalogue; before each case the
 * catalogue and the window's storage start empty. Read the fields inside cases.
 */
export function useCatalogSuite(): CatalogSuite {
  const suite = {} as CatalogSuite;
  beforeAll(async () => {
    suite.storage = installMemoryStorage();
    suite.host = await startRealHost();
    suite.db = await openCatalogDb();
  });
  afterAll(async () => {
    await suite.host?.stop();
  });
  beforeEach(async () => {
    suite.storage.clear();
    await emptyCatalog(suite.db);
  });
  return suite;
}

/** A handle over `db` that notes every statement it passes on. */
export function recordingDb(db: CatalogDb): CatalogDb & { statements: string[] } {
  const statements: string[] = [];
  return {
    statements,
    select: (query, values) => {
      statements.push(query);
      return db.select(query, values);
    },
    selectColumns: (query, values) => {
      statements.push(query);
      return db.selectColumns(query, values);
    },
    execute: (query, values) => {
      statements.push(query);
      return db.execute(query, values);
    },
  };
}

/** A time long past, to see whether a write stamps touched_at. */
export const LONG_AGO = '2000-01-01 00:00:00';

/** The number of rows in `table`. */
export async function rowCount(db: CatalogDb, table: string): Promise<number> {
  const [row] = await db.select(`SELECT COUNT(*) AS n FROM ${table}`);
  return Number(row.n);
}

/** The first column of the one row a counting `query` answers. */
export async function countOf(db: CatalogDb, query: string, values: string[] = []): Promise<number> {
  const [row] = await db.select(query, values);
  return Number(Object.values(row)[0]);
}

/** One column of a track's row. */
export async function trackColumn(db: CatalogDb, id: string, name: string): Promise<unknown> {
  const rows = await db.select(`SELECT ${name} AS value FROM tracks WHERE id = ?`, [id]);
  return rows[0]?.value;
}
