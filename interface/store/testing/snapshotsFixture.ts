// Rows for suites that run against a real catalogue: a track with a row in
// every table that refers to tracks, and a table dump to compare with.
import type { CatalogDb } from '../db/catalogDb';
import type { Row } from '../db/sqlValues';

/** Inserts a platform, a tag and a release once; later calls find them there. */
export async function ensureSharedRows(db: CatalogDb): Promise<void> {
  await db.execute("INSERT OR IGNORE INTO platforms (id, name, group_id) VALUES ('p1', 'Pond5', 'default-group')");
  await db.execute("INSERT OR IGNORE INTO list_platforms (list_id, platform_id, sort_order) VALUES ('stocks', 'p1', 0)");
  await db.execute("INSERT OR IGNORE INTO tags (id, name) VALUES ('tag1', 'calm')");
  await db.execute("INSERT OR IGNORE INTO releases (id, title) VALUES ('r1', 'Night EP')");
}

/** A track with one row in each of its child tables, ids prefixed by the track id. */
export async function insertFullTrack(db: CatalogDb, id: string, title: string): Promise<void> {
  await ensureSharedRows(db);
  await db.execute(
    "INSERT INTO tracks (id, title, genre, list_id, folder_path, durations, touched_at) VALUES (?, ?, 'Rock', 'stocks', ?, '3:10', '2024-01-01 10:00:00')",
    [id, title, `/Music/${title}`],
  );
  const statements: Array<[string, unknown[]]> = [
    ["INSERT INTO track_platform_status (id, track_id, platform_id, status, name_on_platform) VALUES (?, ?, 'p1', 'uploaded', ?)", [`${id}-s`, id, `${title} (P5)`]],
    ["INSERT INTO track_tags (track_id, tag_id) VALUES (?, 'tag1')", [id]],
    [
      "INSERT INTO track_versions (id, track_id, label, duration, sort_order, file, kind, path, size) VALUES (?, ?, 'Main', '3:10', 0, ?, 'version', ?, 1000)",
      [`${id}-v`, id, `${title}.wav`, `/Music/${title}/${title}.wav`],
    ],
    ['INSERT INTO track_title_history (id, track_id, platform_id, old_title) VALUES (?, ?, NULL, ?)', [`${id}-h`, id, `${title} old`]],
    ["INSERT INTO track_attributes (track_id, list_id, value) VALUES (?, 'mood', 'dark')", [id]],
    ["INSERT INTO release_tracks (release_id, track_id, position, isrc) VALUES ('r1', ?, 1, 'XX')", [id]],
    ["INSERT INTO track_todos (id, track_id, text, sort_order) VALUES (?, ?, 'mix', 0)", [`${id}-t`, id]],
    ["INSERT INTO track_fixes (id, track_id, at_sec, text) VALUES (?, ?, 42, 'click')", [`${id}-f`, id]],
    ["INSERT INTO track_feedback (id, track_id, author, text) VALUES (?, ?, 'Ann', 'nice')", [`${id}-b`, id]],
  ];
  for (const [query, values] of statements) await db.execute(query, values as never);
}

/** The program's tables by name. */
export async function catalogTables(db: CatalogDb): Promise<string[]> {
  const rows = await db.select<{ name: string }>(
    "SELECT name FROM sqlite_schema WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' AND name <> '_migrations' ORDER BY name",
  );
  return rows.map((row) => row.name);
}

/** Every row of every table, each table's rows sorted, to compare whole catalogues. */
export async function dumpCatalog(db: CatalogDb): Promise<Record<string, string[]>> {
  const dump: Record<string, string[]> = {};
  for (const table of await catalogTables(db)) {
    const rows = await db.select<Row>(`SELECT * FROM "${table}"`);
    dump[table] = rows.map((row) => JSON.stringify(row)).sort();
  }
  return dump;
}
