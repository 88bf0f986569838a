// The import's writes: new tracks and their rows in batches, and the blanks
// of tracks already in the catalogue filled row by row.
import type { CatalogDb } from '../store/db/catalogDb';
import { chunkedInserts, insertChunked } from '../store/db/insertChunked';
import { NEW_ID_SQL, newId, type SqlValue } from '../store/db/sql';
import { executeInTurn, type Statement } from '../store/db/together';
import { tagKey } from '../store/tracks/tags';
import type { FillRecord, ImportResult } from './importTypes';
import type { RowValues } from './rowValues';

/** Tag ids by stored name for one run; names it creates are recorded in the result before they are written. */
export class TagCache {
  private readonly ids = new Map<string, string>();
  /** Tags to insert with the next batch. */
  readonly pending: Array<[string, string]> = [];

  constructor(private readonly result: ImportResult) {}

  /** Every tag of the catalogue. Reads only; rejects with the bridge's error. */
  async load(db: CatalogDb): Promise<void> {
    for (const row of await db.select('SELECT id, name FROM tags ORDER BY rowid')) {
      const key = tagKey(String(row.name));
      if (!this.ids.has(key)) this.ids.set(key, String(row.id));
    }
  }

  /** The id of a tag name, a new one queued when the catalogue lacks it; null for a blank name. */
  idOf(name: string): string | null {
    const key = tagKey(name);
    if (key === '') return null;
    let id = this.ids.get(key);
    if (!id) {
      id = newId();
      this.ids.set(key, id);
      this.result.createdTagIds.push(id);
      this.pending.push([id, key]);
    }
    return id;
  }
}

/** A status row of a new track: the platform's place in the batch's platform list, the status, the name there. */
type StatusCell = [number, string, string | null];

/**
 * The batch's status rows as one statement over two JSON values, the
 * platforms and per track its cells, each row's id made by the statement:
 * a fraction of the text that five bound values a row would take. A cell
 * names its platform by place, read straight from the platform list; the
 * binary form hands each track and cell on without writing it out as text
 * again, and the rows go in the order the tracks and cells are listed.
 */
function statusInsert(platformIds: readonly string[], tracks: ReadonlyArray<[string, StatusCell[]]>): Statement {
  return {
    sql:
      `INSERT INTO track_platform_status (id, track_id, platform_id, status, name_on_platform) SELECT ${NEW_ID_SQL}, ` +
      "t.value ->> 0, ?1 ->> (c.value ->> 0), c.value ->> 1, c.value ->> 2 FROM jsonb_each(?2) AS t, jsonb_each(t.value, '$[1]') AS c",
    values: [JSON.stringify(platformIds), JSON.stringify(tracks)],
  };
}

/** New tracks a batch holds at least, and at most. */
const FIRST_BATCH_TRACKS = 250;
const LARGEST_BATCH_TRACKS = 4000;

/** New tracks and their rows waiting for the next batch, in the order they are written. */
export class ImportBatches {
  tracks: SqlValue[][] = [];
  trackTags: SqlValue[][] = [];
  attributes: SqlValue[][] = [];
  versions: SqlValue[][] = [];
  private statuses: Array<[string, StatusCell[]]> = [];
  private readonly platformAt = new Map<string, number>();
  private readonly platformIds: string[] = [];
  private pendingCells = 0;
  private writtenCells = 0;

  constructor(
    private readonly trackColumns: readonly string[],
    private readonly tags: TagCache,
  ) {}

  /**
   * Whether the pending tracks make a batch: 250 of them, and once as many status rows as were written
   * before, up to 4000 tracks. A batch commits its status rows once, and those rows' indexes are keyed by
   * random ids, so each commit rewrites most of their pages: a sheet of many platforms commits them a
   * handful of times rather than once per 250 tracks, and one without status rows keeps batches of 250.
   */
  get full(): boolean {
    const tracks = this.tracks.length;
    return tracks >= LARGEST_BATCH_TRACKS || (tracks >= FIRST_BATCH_TRACKS && this.pendingCells >= this.writtenCells);
  }

  /** Queues a new track's status rows, in the order given. */
  addStatuses(trackId: string, rows: Iterable<[string, { status: string; name: string | null }]>): void {
    const cells: StatusCell[] = [];
    for (const [platformId, { status, name }] of rows) {
      let at = this.platformAt.get(platformId);
      if (at === undefined) {
        at = this.platformIds.push(platformId) - 1;
        this.platformAt.set(platformId, at);
      }
      cells.push([at, status, name]);
    }
    if (cells.length > 0) this.statuses.push([trackId, cells]);
    this.pendingCells += cells.length;
  }

  /**
   * Writes what is pending in one request: the tracks, each multi-row insert committing by itself, then in
   * one transaction their tags, statuses, tag links, attribute values and versions. Rejects with the bridge's
   * error: a refused track statement leaves the ones before it written; a refused later statement takes the
   * whole transaction back, the batch's tracks staying without their rows.
   */
  async write(db: CatalogDb): Promise<void> {
    await executeInTurn(db, this.take());
  }

  /** The pending rows as the statements of one batch, leaving nothing pending. */
  private take(): Statement[][] {
    const [tracks, tags, statuses, trackTags, attributes, versions] = [
      this.tracks,
      this.tags.pending.splice(0),
      this.statuses,
      this.trackTags,
      this.attributes,
      this.versions,
    ];
    this.tracks = [];
    this.statuses = [];
    this.trackTags = [];
    this.attributes = [];
    this.versions = [];
    this.writtenCells += this.pendingCells;
    this.pendingCells = 0;
    const columns = this.trackColumns.map((name) => `, ${name}`).join('');
    const extra = this.trackColumns.map(() => ', ?').join('');
    return [
      ...chunkedInserts(
        `INSERT INTO tracks (id, list_id, stage, title, catalog_date, catalog_date_precision, year, wip_stage_id, wip_sort, added_at, touched_at${columns}) VALUES`,
        `(?, ?, ?, ?, ?, ?, ?, ?, ?, datetime('now'), datetime('now')${extra})`,
        9 + this.trackColumns.length,
        tracks,
      ).map((statement) => [statement]),
      [
        ...chunkedInserts('INSERT INTO tags (id, name) VALUES', '(?, ?)', 2, tags),
        ...(statuses.length > 0 ? [statusInsert(this.platformIds, statuses)] : []),
        ...chunkedInserts('INSERT OR IGNORE INTO track_tags (track_id, tag_id) VALUES', '(?, ?)', 2, trackTags),
        ...chunkedInserts('INSERT OR IGNORE INTO track_attributes (track_id, list_id, value) VALUES', '(?, ?, ?)', 3, attributes),
        ...chunkedInserts('INSERT INTO track_versions (id, track_id, label, duration, sort_order) VALUES', '(?, ?, ?, ?, ?)', 5, versions),
      ],
    ];
  }
}

const isBlank = (value: unknown) => value === null || value === undefined || String(value).trim() === '';

/**
 * Fills what the track lacks from the row: empty columns, a missing date and lengths, versions when it has
 * none, stems, statuses where it has none or not marked, names where a status row has none, tags and
 * attribute values it lacks. Every write enters the record before it is made, and the record enters
 * `result.filled` at once, so a failure part way is still undone. Null for a track that is gone; the
 * record is dropped again when nothing was written. Rejects with the bridge's error.
 */
export async function fillBlanks(
  db: CatalogDb,
  trackId: string,
  values: RowValues,
  tags: TagCache,
  result: ImportResult,
): Promise<FillRecord | null> {
  const columns = [...values.columns.keys()];
  const [track] = await db.select(
    `SELECT catalog_date, durations, stems${columns.map((name) => `, ${name}`).join('')} FROM tracks WHERE id = ?`,
    [trackId],
  );
  if (!track) return null;
  const record: FillRecord = { trackId, cols: [], stems: false, versions: false, statuses: [], aliases: [], tagIds: [], attrs: [] };
  result.filled.push(record);

  const set: Array<[string, SqlValue]> = columns.filter((name) => isBlank(track[name])).map((name) => [name, values.columns.get(name)!]);
  if (values.date && isBlank(track.catalog_date)) {
    set.push(['catalog_date', values.date.iso], ['catalog_date_precision', values.date.precision], ['year', values.date.year]);
  }
  if (values.durations && isBlank(track.durations)) set.push(['durations', values.durations]);
  if (set.length > 0) {
    record.cols.push(...set.map(([name]) => name));
    await db.execute(`UPDATE tracks SET ${set.map(([name]) => `${name} = ?`).join(', ')} WHERE id = ?`, [...set.map(([, value]) => value), trackId]);
  }
  if (values.stems && Number(track.stems) !== 1) {
    record.stems = true;
    await db.execute('UPDATE tracks SET stems = 1 WHERE id = ?', [trackId]);
  }
  if (values.versions.length > 0) {
    const [{ n }] = await db.select('SELECT COUNT(*) AS n FROM track_versions WHERE track_id = ?', [trackId]);
    if (Number(n) === 0) {
      record.versions = true;
      await insertChunked(
        db,
        'INSERT INTO track_versions (id, track_id, label, duration, sort_order) VALUES',
        '(?, ?, ?, ?, ?)',
        5,
        values.versions.map((version, at) => [newId(), trackId, version.label, version.duration, at]),
      );
    }
  }

  const held = new Map(
    (await db.select('SELECT platform_id, status, name_on_platform FROM track_platform_status WHERE track_id = ?', [trackId])).map(
      (row) => [String(row.platform_id), { status: String(row.status), named: !isBlank(row.name_on_platform) }],
    ),
  );
  for (const [platformId, status] of values.statuses) {
    const current = held.get(platformId);
    if (status === 'not_marked' || (current && current.status !== 'not_marked')) continue;
    record.statuses.push(platformId);
    await db.execute(
      'INSERT INTO track_platform_status (id, track_id, platform_id, status) VALUES (?, ?, ?, ?) ' +
        'ON CONFLICT(track_id, platform_id) DO UPDATE SET status = excluded.status',
      [newId(), trackId, platformId, status],
    );
    held.set(platformId, { status, named: current?.named ?? false });
  }
  for (const [platformId, name] of values.names) {
    const current = held.get(platformId);
    if (!current || current.named) continue;
    record.aliases.push(platformId);
    await db.execute('UPDATE track_platform_status SET name_on_platform = ? WHERE track_id = ? AND platform_id = ?', [name, trackId, platformId]);
  }

  const linked = new Set((await db.select('SELECT tag_id FROM track_tags WHERE track_id = ?', [trackId])).map((row) => String(row.tag_id)));
  for (const name of values.tags) {
    const tagId = tags.idOf(name);
    if (!tagId || linked.has(tagId)) continue;
    linked.add(tagId);
    record.tagIds.push(tagId);
    for (const [id, key] of tags.pending.splice(0)) await db.execute('INSERT INTO tags (id, name) VALUES (?, ?)', [id, key]);
    await db.execute('INSERT OR IGNORE INTO track_tags (track_id, tag_id) VALUES (?, ?)', [trackId, tagId]);
  }
  const present = new Set(
    (await db.select('SELECT list_id, value FROM track_attributes WHERE track_id = ?', [trackId])).map((row) => `${row.list_id}\u0000${row.value}`),
  );
  for (const attribute of values.attributes) {
    const key = `${attribute.listId}\u0000${attribute.value}`;
    if (present.has(key)) continue;
    present.add(key);
    record.attrs.push(attribute);
    await db.execute('INSERT OR IGNORE INTO track_attributes (track_id, list_id, value) VALUES (?, ?, ?)', [trackId, attribute.listId, attribute.value]);
  }

  const wrote = record.cols.length + record.statuses.length + record.aliases.length + record.tagIds.length + record.attrs.length > 0 || record.stems || record.versions;
  if (!wrote) result.filled.splice(result.filled.indexOf(record), 1);
  return wrote ? record : null;
}
