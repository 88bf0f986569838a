// The whole catalogue's tracks as CatalogTrack records, and its name entries,
// built from twelve whole-catalogue statements whatever the catalogue's size.
import { storedAttributeNames, type AttributeNames } from '../attributeNames';
import type { CatalogDb } from '../db/catalogDb';
import type { CatalogTrack, NameEntry, SearchSource, TrackStatus } from './catalogTypes';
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
  return Promise.all(sendCatalogTrackQueries(db));
}

/** Issues the load's statements together; answers each statement's cells on its own, in statement order. Reads only. */
export function sendCatalogTrackQueries(db: CatalogDb): Promise<ColumnTable>[] {
  return CATALOG_TRACK_QUERIES.map((query) => db.selectColumns(query));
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

/** The statements' answers in statement order, each settling as it arrives. */
export type PendingAnswers = ReadonlyArray<Promise<ColumnTable>>;

// Places of the answers in `CATALOG_TRACK_QUERIES`.
const TRACKS_AT = 0;
const PLATFORM_ROWS_AT = 1;
const STATUSES_AT = 2;
const TAGS_AT = 3;
const NAMES_AT = 4;
const PAST_TITLES_AT = 5;
const ATTRIBUTES_AT = 6;
const RELEASES_AT = 7;
const PLAYABLE_AT = 8;
const TODOS_AT = 9;
const WORK_AT = 10;
const NAME_HISTORY_AT = 11;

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
  return nameEntriesOf(answers[TRACKS_AT], answers[NAMES_AT], answers[NAME_HISTORY_AT]);
}

/** The tracks' places by id, and each answer's rows per track, joined once per answer. */
interface Joins {
  trackAt: Map<string, number>;
  rowsOf(table: ColumnTable): TrackRows;
}

function joinsOf(tracks: ColumnTable): Joins {
  const trackIds = tracks.column('id');
  const trackAt = new Map<string, number>();
  for (let at = 0; at < tracks.rows; at++) trackAt.set(String(trackIds[at]), at);
  const made = new Map<ColumnTable, TrackRows>();
  return {
    trackAt,
    rowsOf(table) {
      let rows = made.get(table);
      if (!rows) made.set(table, (rows = trackRows(table, trackAt, tracks.rows)));
      return rows;
    },
  };
}

const NO_STATUSES: Readonly<Record<string, TrackStatus>> = Object.freeze({});
const NO_SOURCES: readonly SearchSource[] = Object.freeze([]);

/**
 * The work of the records' first step on one place: every member but the
 * statuses and the search ones, which start empty. Reads the tracks, tags,
 * attributes, playable versions and to-dos.
 */
function fieldsWork(answers: CatalogAnswers, joins: Joins, records: CatalogTrack[]): (at: number) => void {
  const { [TRACKS_AT]: tracks, [TAGS_AT]: tags, [ATTRIBUTES_AT]: attributes, [PLAYABLE_AT]: playable, [TODOS_AT]: todos } = answers;
  const tagCounts = tags.column('n');
  const tagRows = joins.rowsOf(tags);
  const attributeLists = attributes.column('list_id');
  const attributeValues = attributes.column('value');
  const attributeRows = joins.rowsOf(attributes);
  const playableRows = joins.rowsOf(playable);
  const todoTotals = todos.column('total');
  const todoDone = todos.column('done');
  const todoNext = todos.column('next');
  const todoRows = joins.rowsOf(todos);
  const listIds = tracks.column('list_id');
  const wipStageIds = tracks.column('wip_stage_id');
  const wipSorts = tracks.column('wip_sort');
  const descriptions = tracks.column('description');
  const notesTexts = tracks.column('notes');
  const durations = tracks.column('durations');
  const lastTouched = tracks.column('last_touched');
  const trackColumns: Record<string, readonly unknown[]> = {};
  const trackCell = (column: string, at: number) => (trackColumns[column] ??= tracks.column(column))[at];
  return (at) => {
    // Members are set in the record's own order, one store each: the engines
    // then share one shape over all records.
    const track = trackRowFields(trackCell, at) as CatalogTrack;
    const tagAt = tagRows.first[at];
    const trackAttributes: Record<string, string[]> = {};
    for (let row = attributeRows.first[at]; row !== -1; row = attributeRows.next[row]) {
      (trackAttributes[String(attributeLists[row])] ??= []).push(String(attributeValues[row]));
    }
    const todoAt = todoRows.first[at];
    const lengths = splitDurations(textOrNull(durations[at]));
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
    track.hasNotes = notBlank(textOrNull(notesTexts[at]));
    track.hasDescription = notBlank(textOrNull(descriptions[at]));
    track.playable = playableRows.first[at] !== -1;
    track.statusByPlatform = NO_STATUSES as Record<string, TrackStatus>;
    track.attributes = trackAttributes;
    track.searchSources = NO_SOURCES as SearchSource[];
    track.searchText = '';
    records[at] = track;
  };
}

/** The work that sets one record's statuses. Reads the platforms' row numbers and the packed statuses. */
function statusesWork(answers: CatalogAnswers, joins: Joins, records: readonly CatalogTrack[]): (at: number) => void {
  const { [PLATFORM_ROWS_AT]: platforms, [STATUSES_AT]: packed } = answers;
  const platformRows = platforms.column('n');
  const platformIdOf = platforms.column('id');
  const idsByRow: string[] = [];
  for (let at = 0; at < platforms.rows; at++) idsByRow[Number(platformRows[at])] = String(platformIdOf[at]);
  const packedTexts = packed.column('packed');
  const packedRows = joins.rowsOf(packed);
  return (at) => {
    const packedAt = packedRows.first[at];
    records[at].statusByPlatform = unpackStatuses(packedAt === -1 ? '' : String(packedTexts[packedAt] ?? ''), idsByRow);
  };
}

/** Each record's search sources and text, by the records' place. */
export interface SearchIndex {
  sources: SearchSource[][];
  texts: string[];
}

/**
 * The work that makes one record's search sources into `index`, from the
 * record's fields and attributes and the answers of the platforms, tags,
 * names, past titles, releases and work items.
 */
function sourcesWork(answers: CatalogAnswers, joins: Joins, records: readonly CatalogTrack[], attributeNames: AttributeNames, index: SearchIndex): (at: number) => void {
  const { [TRACKS_AT]: tracks, [PLATFORM_ROWS_AT]: platforms, [TAGS_AT]: tags, [NAMES_AT]: names, [PAST_TITLES_AT]: pastTitles, [RELEASES_AT]: releases, [WORK_AT]: work } = answers;
  const platformIdOf = platforms.column('id');
  const platformNameOf = platforms.column('name');
  const platformNames = new Map<string, string>();
  for (let at = 0; at < platforms.rows; at++) platformNames.set(String(platformIdOf[at]), String(platformNameOf[at]));
  const tagNamesOf = tags.column('names');
  const tagRows = joins.rowsOf(tags);
  const namePlatforms = names.column('platform_id');
  const nameTexts = names.column('name_on_platform');
  const nameRows = joins.rowsOf(names);
  const pastPlatforms = pastTitles.column('platform_id');
  const pastTexts = pastTitles.column('old_title');
  const pastRows = joins.rowsOf(pastTitles);
  const releaseTexts = releases.column('text');
  const releaseRows = joins.rowsOf(releases);
  const workKinds = work.column('kind');
  const workTexts = work.column('text');
  const workRows = joins.rowsOf(work);
  const descriptions = tracks.column('description');
  const notesTexts = tracks.column('notes');
  const nameOf = (row: number) => ({ platformId: String(namePlatforms[row]), name: String(nameTexts[row]) });
  const pastTitleOf = (row: number) => ({ platformId: textOrNull(pastPlatforms[row]), oldTitle: String(pastTexts[row]) });
  const workItemOf = (row: number) => ({ kind: workKinds[row], text: String(workTexts[row]) }) as WorkItem;
  const context = sourceContext(platformNames, attributeNames);
  return (at) => {
    const track = records[at];
    const tagAt = tagRows.first[at];
    const tagText = tagAt === -1 ? null : tagNamesOf[tagAt];
    const releaseAt = releaseRows.first[at];
    const sources = searchSourcesOf(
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
        tags: tagText === null || tagText === undefined ? NO_ITEMS : String(tagText).split('\u001f'),
        description: textOrNull(descriptions[at]),
        notes: textOrNull(notesTexts[at]),
        isrc: track.isrc,
        iswc: track.iswc,
        releaseText: releaseAt === -1 ? null : textOrNull(releaseTexts[releaseAt]),
        attributes: track.attributes,
      },
      context,
    );
    index.sources[at] = sources;
    index.texts[at] = searchTextOf(sources);
  };
}

/** Sets each record's search sources and text from the index made for the same records. */
export function setSearchSources(records: readonly CatalogTrack[], index: SearchIndex): void {
  for (let at = 0; at < records.length; at++) {
    records[at].searchSources = index.sources[at];
    records[at].searchText = index.texts[at];
  }
}

/** The records from the answers of `CATALOG_TRACK_QUERIES`, in statement order, in one go. */
export function buildCatalogTracks(answers: CatalogAnswers, attributeNames: AttributeNames): CatalogTrack[] {
  const joins = joinsOf(answers[TRACKS_AT]);
  const count = answers[TRACKS_AT].rows;
  const records: CatalogTrack[] = new Array(count);
  const index: SearchIndex = { sources: new Array(count), texts: new Array(count) };
  for (const work of [
    fieldsWork(answers, joins, records),
    statusesWork(answers, joins, records),
    sourcesWork(answers, joins, records, attributeNames, index),
  ]) {
    for (let at = 0; at < count; at++) work(at);
  }
  setSearchSources(records, index);
  return records;
}

/** How long a step of the building runs before it lets the window paint and answer input. */
const SLICE_MS = 30;

/** Runs `work` on each place below `count`, in slices of about `SLICE_MS` with `pause` awaited between them when there is one. */
async function inSlices(count: number, work: (at: number) => void, pause: Pause): Promise<void> {
  let sliceStart = performance.now();
  for (let at = 0; at < count; at++) {
    work(at);
    if (pause === null || at + 1 === count || performance.now() - sliceStart < SLICE_MS) continue;
    await pause();
    sliceStart = performance.now();
  }
}

/**
 * The records of one load built in steps as the answers arrive, each step
 * awaiting only the answers it reads, so that a step overlaps the statements
 * still running; given a pause, a step runs in slices of about `SLICE_MS`
 * with it awaited between them, so that a large catalogue never holds the
 * window.
 * `fields` comes first; `statuses` and `searchSources` follow in either
 * order; `nameEntries` needs neither. Each rejects with the error of a
 * statement it reads.
 */
export interface TrackBuild {
  /** The records with every member but the statuses and the search ones, which stay empty until their steps. */
  fields(pause: Pause): Promise<CatalogTrack[]>;
  /** Sets the statuses of the records. */
  statuses(pause: Pause): Promise<void>;
  /** The records' search index; the records stay as they are until `setSearchSources`. */
  searchSources(pause: Pause): Promise<SearchIndex>;
  nameEntries(): Promise<NameEntry[]>;
}

/** What a step awaits between its slices; null runs it through. */
export type Pause = (() => Promise<void>) | null;

export function trackBuild(pending: PendingAnswers, attributeNames: AttributeNames): TrackBuild {
  const answers: ColumnTable[] = [];
  // Each answer's table, once it arrived; the places read are the step's.
  const arrived = async (places: readonly number[]) => {
    await Promise.all(places.map(async (place) => (answers[place] = await pending[place])));
    return answers;
  };
  let joins: Joins | null = null;
  let records: CatalogTrack[] = [];
  const recordsMade = () => {
    if (joins === null) throw new Error('The records are not made yet.');
    return joins;
  };
  return {
    async fields(pause) {
      await arrived([TRACKS_AT, TAGS_AT, ATTRIBUTES_AT, PLAYABLE_AT, TODOS_AT]);
      joins = joinsOf(answers[TRACKS_AT]);
      const made: CatalogTrack[] = new Array(answers[TRACKS_AT].rows);
      await inSlices(made.length, fieldsWork(answers, joins, made), pause);
      records = made;
      return made;
    },
    async statuses(pause) {
      await arrived([PLATFORM_ROWS_AT, STATUSES_AT]);
      await inSlices(records.length, statusesWork(answers, recordsMade(), records), pause);
    },
    async searchSources(pause) {
      await arrived([TRACKS_AT, PLATFORM_ROWS_AT, TAGS_AT, NAMES_AT, PAST_TITLES_AT, RELEASES_AT, WORK_AT]);
      const index: SearchIndex = { sources: new Array(records.length), texts: new Array(records.length) };
      await inSlices(records.length, sourcesWork(answers, recordsMade(), records, attributeNames, index), pause);
      return index;
    },
    async nameEntries() {
      await arrived([TRACKS_AT, NAMES_AT, NAME_HISTORY_AT]);
      return buildNameEntries(answers);
    },
  };
}
