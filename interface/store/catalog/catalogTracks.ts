// The whole catalogue's tracks as CatalogTrack records, and its name entries,
// built from twelve whole-catalogue statements whatever the catalogue's size.
import { storedAttributeNames, type AttributeNames } from '../attributeNames';
import type { CatalogDb } from '../db/catalogDb';
import type { CatalogTrack, NameEntry, TrackStatus } from './catalogTypes';
import type { ColumnTable } from '../db/columnRows';
import { parseDuration, splitDurations } from '../files/durationText';
import { nameEntriesOf, NAME_HISTORY, NAMES_ON_PLATFORMS } from './nameEntries';
import { searchSourcesOf, searchTextOf, sourceContext, type WorkItem } from './searchSources';
import { numberOrNull, textOrNull } from '../db/sql';
import { TRACK_ROW_COLUMNS, trackRowFields } from '../tracks/trackRow';

/** Status letters of the packed status text. */
const STATUS_LETTERS = `CASE s.status WHEN 'uploaded' THEN 'u' WHEN 'not_uploaded' THEN 'n' WHEN 'pending' THEN 'p' WHEN 'rejected' THEN 'r' ELSE 'm' END`;
/** Status by the letter's character code; any other letter reads as not marked. */
const STATUS_OF_CODE: TrackStatus[] = [];
for (const [letter, status] of [['u', 'uploaded'], ['n', 'not_uploaded'], ['p', 'pending'], ['r', 'rejected']] as const) {
  STATUS_OF_CODE[letter.charCodeAt(0)] = status;
}

/**
 * The twelve statements of the load, in the order their answers are read.
 * All are issued at once: each is a read of its own, and waiting for one
 * before the next only adds the bridge's round trips to the load.
 */
export const CATALOG_TRACK_QUERIES: readonly string[] = [
  `SELECT ${TRACK_ROW_COLUMNS}, list_id, wip_stage_id, wip_sort, description, notes, durations, ` +
    'COALESCE(touched_at, updated_at, added_at, created_at) AS last_touched, rowid AS track_rowid ' +
    "FROM tracks ORDER BY NULLIF(catalog_date, '') IS NULL, NULLIF(catalog_date, '') DESC, added_at DESC, rowid DESC",
  'SELECT rowid AS n, id, name FROM platforms',
  // Platforms by their row numbers: the planner then walks the (track,
  // platform) index, whose order is already the grouping's, where a numbering
  // of its own made it sort all 400,000 cells of a large catalogue first.
  `SELECT s.track_id, group_concat(p.rowid || ${STATUS_LETTERS}, ',') AS packed ` +
    'FROM track_platform_status s JOIN platforms p ON p.id = s.platform_id GROUP BY s.track_id',
  'SELECT tt.track_id, COUNT(*) AS n, group_concat(t.name, char(31) ORDER BY t.name) AS names ' +
    'FROM track_tags tt JOIN tags t ON t.id = tt.tag_id GROUP BY tt.track_id',
  NAMES_ON_PLATFORMS,
  "SELECT track_id, platform_id, old_title FROM track_title_history WHERE old_title <> '' ORDER BY rowid",
  'SELECT track_id, list_id, value FROM track_attributes ORDER BY rowid',
  "SELECT rt.track_id, group_concat(r.title || ' ' || COALESCE(r.upc, ''), ' ') AS text " +
    'FROM release_tracks rt JOIN releases r ON r.id = rt.release_id GROUP BY rt.track_id',
  "SELECT DISTINCT track_id FROM track_versions WHERE kind = 'version' AND COALESCE(path, '') <> ''",
  'SELECT track_id, COUNT(*) AS total, SUM(done) AS done, (SELECT n.text FROM track_todos n WHERE n.track_id = t.track_id ' +
    'AND n.done = 0 ORDER BY n.sort_order, n.rowid LIMIT 1) AS next FROM track_todos t GROUP BY track_id',
  'SELECT track_id, kind, text FROM (' +
    "SELECT d.track_id, 'todo' AS kind, d.text, 0 AS k, d.sort_order AS a, 0 AS b, d.rowid AS c " +
    "FROM track_todos d JOIN tracks t ON t.id = d.track_id WHERE t.stage = 'in_progress' UNION ALL " +
    "SELECT f.track_id, 'fix', f.text, 1, f.at_sec, f.created_at, f.rowid " +
    "FROM track_fixes f JOIN tracks t ON t.id = f.track_id WHERE t.stage = 'in_progress') ORDER BY k, a, b, c",
  NAME_HISTORY,
];

/**
 * Issues the load's statements together; answers their cells in statement
 * order. Reads only; rejects with the first failing statement's error.
 */
export function runCatalogTrackQueries(db: CatalogDb): Promise<ColumnTable[]> {
  return Promise.all(CATALOG_TRACK_QUERIES.map((query) => db.selectColumns(query)));
}

/** Platform id → status, from a packed text "0u,3p" and the platform ids by row number. */
export function unpackStatuses(packed: string, platformIds: readonly string[]): Record<string, TrackStatus> {
  const statuses: Record<string, TrackStatus> = {};
  // A hand-written scan: this runs once per track on every load.
  let position = 0;
  let digits = 0;
  for (let at = 0; at <= packed.length; at++) {
    const code = at < packed.length ? packed.charCodeAt(at) : 44;
    if (code >= 48 && code <= 57) {
      position = position * 10 + (code - 48);
      digits++;
    } else if (code === 44) {
      position = 0;
      digits = 0;
    } else if (digits > 0) {
      const platformId = platformIds[position];
      if (platformId !== undefined) statuses[platformId] = STATUS_OF_CODE[code] ?? 'not_marked';
      digits = 0;
    }
  }
  return statuses;
}

/**
 * Each track's rows of an answer, in answer order, as lists threaded through
 * two arrays: `first[track]`, then `next[row]`, -1 ending a list. No array
 * or map per track, which the engines build slowly ten thousand at a time.
 */
interface TrackRows {
  first: Int32Array;
  next: Int32Array;
}

function trackRows(table: ColumnTable, trackAt: ReadonlyMap<string, number>, tracks: number): TrackRows {
  const ids = table.column('track_id');
  const first = new Int32Array(tracks).fill(-1);
  const last = new Int32Array(tracks).fill(-1);
  const next = new Int32Array(table.rows).fill(-1);
  for (let row = 0; row < table.rows; row++) {
    const track = trackAt.get(String(ids[row]));
    if (track === undefined) continue;
    if (first[track] === -1) first[track] = row;
    else next[last[track]] = row;
    last[track] = row;
  }
  return { first, next };
}

/** The items made from a track's rows, or one shared empty list. */
function itemsOf<T>(rows: TrackRows, track: number, item: (row: number) => T): readonly T[] {
  let row = rows.first[track];
  if (row === -1) return NO_ITEMS;
  const items: T[] = [];
  for (; row !== -1; row = rows.next[row]) items.push(item(row));
  return items;
}

function notBlank(text: string | null): boolean {
  return text !== null && text.trim() !== '';
}

const NO_ITEMS: readonly never[] = [];

/** The statements' answers, in statement order. */
export type CatalogAnswers = ColumnTable[];

/**
 * Every track of the catalogue, dated tracks first (newest date first), then
 * by when they joined their list and newest row first. Rejects with the
 * bridge's error when a statement fails.
 */
export async function loadCatalogTracks(
  db: CatalogDb,
  attributeNames: AttributeNames = storedAttributeNames(),
): Promise<CatalogTrack[]> {
  return buildCatalogTracks(await runCatalogTrackQueries(db), attributeNames);
}

/** The name entries from the answers of `CATALOG_TRACK_QUERIES`: the tracks, the names on platforms and the name history. */
export function buildNameEntries(answers: CatalogAnswers): NameEntry[] {
  const [tracks, , , , names] = answers;
  return nameEntriesOf(tracks, names, answers[answers.length - 1]);
}

/**
 * The builder of the records from the answers of `CATALOG_TRACK_QUERIES`, in
 * statement order: every answer is read column by column and joined to the
 * tracks by their place, no row objects, per-track maps or closures; then
 * `recordAt` builds each track's record on its own.
 */
function trackRecords(answers: CatalogAnswers, attributeNames: AttributeNames): { count: number; recordAt(at: number): CatalogTrack } {
  const [tracks, platforms, packed, tags, names, pastTitles, attributes, releases, playable, todos, work] = answers;
  const count = tracks.rows;
  const trackIds = tracks.column('id');
  const trackAt = new Map<string, number>();
  for (let at = 0; at < count; at++) trackAt.set(String(trackIds[at]), at);

  const platformRows = platforms.column('n');
  const platformIdOf = platforms.column('id');
  const platformNameOf = platforms.column('name');
  const idsByRow: string[] = [];
  const platformNames = new Map<string, string>();
  for (let at = 0; at < platforms.rows; at++) {
    idsByRow[Number(platformRows[at])] = String(platformIdOf[at]);
    platformNames.set(String(platformIdOf[at]), String(platformNameOf[at]));
  }
  const packedTexts = packed.column('packed');
  const packedRows = trackRows(packed, trackAt, count);
  const tagCounts = tags.column('n');
  const tagNamesOf = tags.column('names');
  const tagRows = trackRows(tags, trackAt, count);
  const namePlatforms = names.column('platform_id');
  const nameTexts = names.column('name_on_platform');
  const nameRows = trackRows(names, trackAt, count);
  const pastPlatforms = pastTitles.column('platform_id');
  const pastTexts = pastTitles.column('old_title');
  const pastRows = trackRows(pastTitles, trackAt, count);
  const attributeLists = attributes.column('list_id');
  const attributeValues = attributes.column('value');
  const attributeRows = trackRows(attributes, trackAt, count);
  const releaseTexts = releases.column('text');
  const releaseRows = trackRows(releases, trackAt, count);
  const playableRows = trackRows(playable, trackAt, count);
  const todoTotals = todos.column('total');
  const todoDone = todos.column('done');
  const todoNext = todos.column('next');
  const todoRows = trackRows(todos, trackAt, count);
  const workKinds = work.column('kind');
  const workTexts = work.column('text');
  const workRows = trackRows(work, trackAt, count);
  const nameOf = (row: number) => ({ platformId: String(namePlatforms[row]), name: String(nameTexts[row]) });
  const pastTitleOf = (row: number) => ({ platformId: textOrNull(pastPlatforms[row]), oldTitle: String(pastTexts[row]) });
  const workItemOf = (row: number) => ({ kind: workKinds[row], text: String(workTexts[row]) }) as WorkItem;

  const listIds = tracks.column('list_id');
  const wipStageIds = tracks.column('wip_stage_id');
  const wipSorts = tracks.column('wip_sort');
  const descriptions = tracks.column('description');
  const notesTexts = tracks.column('notes');
  const durations = tracks.column('durations');
  const lastTouched = tracks.column('last_touched');
  const trackColumns: Record<string, readonly unknown[]> = {};
  const trackCell = (column: string, at: number) => (trackColumns[column] ??= tracks.column(column))[at];

  const context = sourceContext(platformNames, attributeNames);
  const recordAt = (at: number): CatalogTrack => {
    // Members are set in the record's own order, one store each: the engines
    // then share one shape over all records.
    const track = trackRowFields(trackCell, at) as CatalogTrack;
    const tagAt = tagRows.first[at];
    const tagText = tagAt === -1 ? null : tagNamesOf[tagAt];
    const tagNames = tagText === null || tagText === undefined ? NO_ITEMS : String(tagText).split('\u001f');
    const trackAttributes: Record<string, string[]> = {};
    for (let row = attributeRows.first[at]; row !== -1; row = attributeRows.next[row]) {
      (trackAttributes[String(attributeLists[row])] ??= []).push(String(attributeValues[row]));
    }
    const todoAt = todoRows.first[at];
    const lengths = splitDurations(textOrNull(durations[at]));
    const description = textOrNull(descriptions[at]);
    const notes = textOrNull(notesTexts[at]);
    const packedAt = packedRows.first[at];
    track.listId = textOrNull(listIds[at]);
    track.wipStageId = textOrNull(wipStageIds[at]);
    track.wipSort = numberOrNull(wipSorts[at]);
    track.touchedAt = textOrNull(lastTouched[at]) ?? '';
    track.todoDone = todoAt === -1 ? 0 : Number(todoDone[todoAt] ?? 0);
    track.todoTotal = todoAt === -1 ? 0 : Number(todoTotals[todoAt]);
    track.nextTodo = todoAt === -1 ? null : textOrNull(todoNext[todoAt]);
    track.tagCount = tagAt === -1 ? 0 : Number(tagCounts[tagAt]);
    track.versionCount = lengths.length;
    track.lengthSec = lengths.length > 0 ? parseDuration(lengths[0]) : null;
    track.hasNotes = notBlank(notes);
    track.hasDescription = notBlank(description);
    track.playable = playableRows.first[at] !== -1;
    track.statusByPlatform = unpackStatuses(packedAt === -1 ? '' : String(packedTexts[packedAt] ?? ''), idsByRow);
    track.attributes = trackAttributes;
    const releaseAt = releaseRows.first[at];
    const searchSources = searchSourcesOf(
      {
        title: track.title,
        namesOnPlatforms: itemsOf(nameRows, at, nameOf),
        pastTitles: itemsOf(pastRows, at, pastTitleOf),
        workItems: itemsOf(workRows, at, workItemOf),
        catalogNo: track.catalogNo,
        genre: track.genre,
        subgenre: track.subgenre,
        mood: track.mood,
        theme: track.theme,
        tags: tagNames,
        description,
        notes,
        isrc: track.isrc,
        iswc: track.iswc,
        releaseText: releaseAt === -1 ? null : textOrNull(releaseTexts[releaseAt]),
        attributes: trackAttributes,
      },
      context,
    );
    track.searchSources = searchSources;
    track.searchText = searchTextOf(searchSources);
    return track;
  };
  return { count, recordAt };
}

/** The records from the answers of `CATALOG_TRACK_QUERIES`, in statement order, in one pass over the tracks. */
export function buildCatalogTracks(answers: CatalogAnswers, attributeNames: AttributeNames): CatalogTrack[] {
  const { count, recordAt } = trackRecords(answers, attributeNames);
  const records: CatalogTrack[] = [];
  for (let at = 0; at < count; at++) records.push(recordAt(at));
  return records;
}

/** How long the building runs before it lets the window paint and answer input. */
const SLICE_MS = 30;

/**
 * The same records as `buildCatalogTracks`, built in slices of about
 * `SLICE_MS` with `pause` awaited between them, so that a large catalogue
 * never holds the window for the whole build.
 */
export async function buildCatalogTracksInSlices(
  answers: CatalogAnswers,
  attributeNames: AttributeNames,
  pause: () => Promise<void>,
): Promise<CatalogTrack[]> {
  const { count, recordAt } = trackRecords(answers, attributeNames);
  const records: CatalogTrack[] = [];
  let sliceStart = performance.now();
  for (let at = 0; at < count; at++) {
    records.push(recordAt(at));
    if (at + 1 === count || performance.now() - sliceStart < SLICE_MS) continue;
    await pause();
    sliceStart = performance.now();
  }
  return records;
}
