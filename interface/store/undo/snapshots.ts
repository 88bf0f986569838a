// Copies of catalogue rows taken before a change, so undo can put them back
// whole. Tables that refer to a table are read from the schema at run time:
// a new child table is covered without code changes. Identifiers come from the
// schema and are quoted; values are always bound.
import type { CatalogDb } from '../db/catalogDb';
import type { Row, SqlValue } from '../db/sqlValues';
import { insertChunked } from '../db/insertChunked';
import { trackIdsOfList } from '../tracks/tracks';

export interface RowSnapshot {
  tables: Array<{ table: string; rows: Row[] }>;
}

/** A schema identifier as a quoted SQL name. */
export function quoted(identifier: string): string {
  return `"${identifier.replace(/"/g, '""')}"`;
}

/** `col IN (…)` for any number of ids, as one bound JSON value. */
function inIds(column: string): string {
  return `${quoted(column)} IN (SELECT value FROM json_each(?))`;
}

export interface ChildTable {
  table: string;
  column: string;
}

/**
 * Every other table with a foreign key to `table`, in name order, with the
 * referring column of its first such key. SQLite's own tables are left out.
 * Rejects with the bridge's error.
 */
export async function childTablesOf(db: CatalogDb, table: string): Promise<ChildTable[]> {
  const rows = await db.select<{ child: string; col: string }>(
    `SELECT m.name AS child, f."from" AS col FROM sqlite_schema AS m, pragma_foreign_key_list(m.name) AS f
     WHERE m.type = 'table' AND m.name NOT LIKE 'sqlite\\_%' ESCAPE '\\' AND m.name <> ? AND f."table" = ? COLLATE NOCASE
     ORDER BY m.name, f.id, f.seq`,
    [table, table],
  );
  const children: ChildTable[] = [];
  for (const { child, col } of rows) {
    if (!children.some((known) => known.table === child)) children.push({ table: child, column: col });
  }
  return children;
}

/**
 * The rows of `table` whose id is among `ids`, then, for each child table,
 * its rows that refer to them (one level only). Empty for no ids. Rejects with
 * the bridge's error.
 */
export async function snapshotRows(db: CatalogDb, table: string, ids: readonly string[]): Promise<RowSnapshot> {
  if (ids.length === 0) return { tables: [] };
  const idList = JSON.stringify(ids);
  const tables = [{ table, rows: await db.select(`SELECT * FROM ${quoted(table)} WHERE ${inIds('id')}`, [idList]) }];
  for (const child of await childTablesOf(db, table)) {
    const rows = await db.select(`SELECT * FROM ${quoted(child.table)} WHERE ${inIds(child.column)}`, [idList]);
    tables.push({ table: child.table, rows });
  }
  return { tables };
}

/** `snapshotRows` of these tracks. Reads only; rejects with the bridge's error. */
export const snapshotTracks = (db: CatalogDb, ids: readonly string[]) => snapshotRows(db, 'tracks', ids);
/** `snapshotRows` of these platforms. Reads only; rejects with the bridge's error. */
export const snapshotPlatforms = (db: CatalogDb, ids: readonly string[]) => snapshotRows(db, 'platforms', ids);
/** `snapshotRows` of one platform. Reads only; rejects with the bridge's error. */
export const snapshotPlatform = (db: CatalogDb, id: string) => snapshotRows(db, 'platforms', [id]);
/** `snapshotRows` of one release. Reads only; rejects with the bridge's error. */
export const snapshotRelease = (db: CatalogDb, id: string) => snapshotRows(db, 'releases', [id]);

/** The group's row, then its platforms with every row that refers to them. Rejects with the bridge's error. */
export async function snapshotPlatformGroup(db: CatalogDb, id: string): Promise<RowSnapshot> {
  const group = await db.select('SELECT * FROM platform_groups WHERE id = ?', [id]);
  const platformIds = await db.select<{ id: string }>('SELECT id FROM platforms WHERE group_id = ?', [id]);
  const platforms = await snapshotPlatforms(
    db,
    platformIds.map((row) => row.id),
  );
  return { tables: [{ table: 'platform_groups', rows: group }, ...platforms.tables] };
}

/** The list's row, its tracks with their rows, then its list_platforms rows. Rejects with the bridge's error. */
export async function snapshotList(db: CatalogDb, id: string): Promise<RowSnapshot> {
  const list = await db.select('SELECT * FROM lists WHERE id = ?', [id]);
  const tracks = await snapshotTracks(db, await trackIdsOfList(db, id));
  const shown = await db.select('SELECT * FROM list_platforms WHERE list_id = ?', [id]);
  return { tables: [{ table: 'lists', rows: list }, ...tracks.tables, { table: 'list_platforms', rows: shown }] };
}

/**
 * Inserts the rows back, entry by entry in snapshot order (parents first),
 * naming every column, in statements of at most 30,000 bound values. A row
 * that already exists makes its statement fail, unless `skipExisting` (for
 * putting back what a delete removed before it failed part way) leaves such
 * rows as they are. Earlier statements stay.
 */
export async function restoreSnapshotRows(
  db: CatalogDb,
  snapshot: RowSnapshot,
  { skipExisting = false }: { skipExisting?: boolean } = {},
): Promise<void> {
  for (const { table, rows } of snapshot.tables) {
    if (rows.length === 0) continue;
    const columns = Object.keys(rows[0]);
    if (columns.length === 0) continue;
    await insertChunked(
      db,
      `INSERT${skipExisting ? ' OR IGNORE' : ''} INTO ${quoted(table)} (${columns.map(quoted).join(', ')}) VALUES`,
      `(${columns.map(() => '?').join(', ')})`,
      columns.length,
      rows.map((row) => columns.map((column) => row[column] as SqlValue)),
    );
  }
}
