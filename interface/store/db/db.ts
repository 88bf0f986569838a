// The catalogue through the database bridge: one SQL statement per call,
// values always bound to "?" placeholders, never spliced into the text.
import { callCommand } from '../../shell/host';
import { columnTable, rowsOfColumns, type ColumnAnswer, type ColumnTable } from './columnRows';
import type { Row, SqlValue } from './sqlValues';

export const CATALOG_DB = 'sqlite:pemdro-tracks.db';

export interface ExecuteResult {
  rowsAffected: number;
  lastInsertId: number;
}

/** Loads the catalogue connection; the first load creates the file and runs the migrations. */
export function loadCatalog(): Promise<string> {
  return callCommand<string>('plugin:sql|load', { db: CATALOG_DB });
}

/**
 * Runs one query and answers its rows keyed by column name; rejects with
 * SQLite's text. The rows travel in columns, which the page reads faster.
 */
export async function select<T extends Row = Row>(query: string, values: readonly SqlValue[] = []): Promise<T[]> {
  const answer = await callCommand<ColumnAnswer>('plugin:sql|select', { db: CATALOG_DB, query, values, form: 'columns' });
  return rowsOfColumns<T>(answer);
}

/**
 * Runs one query and answers its cells column by column, for readers of
 * large answers that need no row objects; rejects with SQLite's text.
 */
export async function selectColumns(query: string, values: readonly SqlValue[] = []): Promise<ColumnTable> {
  return columnTable(await callCommand<ColumnAnswer>('plugin:sql|select', { db: CATALOG_DB, query, values, form: 'columns' }));
}

/** Runs one statement; rejects with SQLite's text. */
export function execute(query: string, values: readonly SqlValue[] = []): Promise<ExecuteResult> {
  return callCommand<ExecuteResult>('plugin:sql|execute', { db: CATALOG_DB, query, values });
}
